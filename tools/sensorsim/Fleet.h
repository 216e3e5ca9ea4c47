#pragma once
// The simulated traffic: AIS vessels (class A, class B and extended class B), aids to
// navigation and a few small craft without AIS that only the radar sees. Vessels keep to water
// deep enough for their draught by the water mask, turning at their own rate when water ahead
// runs out, and report at the rates of ITU-R M.1371 table 1: class A every 10 s up to 14 kn,
// 6 s up to 23 kn, 2 s above (a third of that while turning), 3 min at anchor or moored;
// class B every 30 s above 2 kn, else 3 min; static data every 6 min; aids every 3 min. When
// the simulator starts, every station sends its first report and static data within
// kFirstReportWindow, as a receiver coming into an area full of traffic would hear them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/sensorsim/AisMessages.h"
#include "tools/sensorsim/WaterMask.h"

namespace korvan::sensorsim {

using SimClock = std::chrono::milliseconds;  // time since the simulator started

enum class StationKind { ClassA, ClassB, ClassBExtended, AidToNavigation, RadarOnly };

struct Station {
    StationKind kind = StationKind::ClassA;
    AisShipData ship;
    AisVoyage voyage;
    uint32_t mmsi = 0;
    int navStatus = 0;             // class A: 0 under way using engine, 1 at anchor, 5 moored, 7 fishing
    int aidType = 0;               // aids to navigation
    double lonDeg = 0, latDeg = 0;
    double sogKn = 0;
    double courseDeg = 0;          // course over ground, also the heading (no drift)
    double wantedCourseDeg = 0;
    double cruiseKn = 0;
    double turnRateDegPerMin = 0;  // the vessel's usual rate of turn
    double rotDegPerMin = 0;       // now
    double minDepthM = 0;          // least depth it keeps to
    SimClock nextReport{};
    SimClock nextStatic{};
    bool classATypeThree = false;  // answers as message 3
};

struct FleetSize {
    int classA = 120;
    int classB = 60;
    int classBExtended = 10;
    int aids = 10;
    int radarOnly = 4;
};

class Fleet {
public:
    static constexpr SimClock kFirstReportWindow{5000};

    // Places the stations on water of the mask, spread over it (seeded: the same seed gives
    // the same traffic).
    Fleet(const WaterMask& water, const FleetSize& size, uint32_t seed);

    // Moves every vessel on by `step`.
    void Move(SimClock step);
    // Hands the messages due at `now` (the simulator's time) to `send`, one message at a time;
    // `utcSecond` goes into the position reports.
    void Transmit(SimClock now, int utcSecond, const std::function<void(const SixBitWriter&)>& send);

    const std::vector<Station>& Stations() const { return stations_; }

    // The reporting interval of a station as it moves now.
    static SimClock ReportInterval(const Station& s);

private:
    Station MakeVessel(StationKind kind);
    bool PlaceOnWater(Station& s, double minDepthM);
    bool ClearAhead(const Station& s, double courseDeg) const;
    void Steer(Station& s, double minutes);

    const WaterMask& water_;
    std::mt19937 random_;
    std::vector<Station> stations_;
};

}  // namespace korvan::sensorsim
