#pragma once
// The navigation sentences the simulator's own-ship sensors and radar send (IEC 61162-1),
// each with checksum and CR LF: GGA, RMC, VTG and ZDA from the GNSS receiver ("GP"), HDT from
// the gyro ("HE"), DPT from the echo sounder ("SD"), MWV from the anemometer ("WI") and TTM
// from the radar ("RA").

#include <chrono>
#include <string>

namespace korvan::sensorsim {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct OwnShipFix {
    UtcTime time{};
    double latDeg = 0;
    double lonDeg = 0;
    double sogKn = 0;
    double cogDeg = 0;
    double headingDeg = 0;
};

std::string Gga(const OwnShipFix& fix);
std::string Rmc(const OwnShipFix& fix);
std::string Vtg(const OwnShipFix& fix);
std::string Zda(UtcTime time);
std::string Hdt(double headingDeg);
// Depth below the transducer and the transducer's offset from the keel (negative) in metres.
std::string Dpt(double depthM, double offsetM);
// Relative wind angle (degrees from the bow) and speed in knots.
std::string Mwv(double relativeAngleDeg, double speedKn);

struct RadarTarget {
    int number = 0;          // 1..99
    double distanceNm = 0;
    double bearingDeg = 0;   // true
    double speedKn = 0;
    double courseDeg = 0;    // true
    double cpaNm = 0;
    double tcpaMin = 0;      // negative: the closest point lies behind
};
std::string Ttm(const RadarTarget& target, UtcTime time);

}  // namespace korvan::sensorsim
