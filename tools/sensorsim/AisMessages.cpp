#include "tools/sensorsim/AisMessages.h"

#include <algorithm>
#include <cmath>

namespace korvan::sensorsim {
namespace {

constexpr int kRepeatNone = 0;

int32_t TenThousandthMinutes(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * 600000.0));
}

uint32_t SogTenths(double knots)
{
    return static_cast<uint32_t>(std::clamp<long>(std::lround(knots * 10.0), 0, 1022));
}

uint32_t CogTenths(double degrees)
{
    const double d = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    return static_cast<uint32_t>(std::lround(d * 10.0)) % 3600;
}

// ROT_AIS = 4.733 * sqrt(ROT_sensor), sign kept, clamped to +-126 (127 and 128 are reserved
// for "turning faster than 5 degrees in 30 s" without a turn indicator).
int32_t RotIndicator(double degPerMin)
{
    if (degPerMin == kRotNotAvailable) return kRotNotAvailable;
    const double v = 4.733 * std::sqrt(std::fabs(degPerMin));
    const int32_t magnitude = static_cast<int32_t>(std::min(126L, std::lround(v)));
    return degPerMin < 0 ? -magnitude : magnitude;
}

void PutHeader(SixBitWriter& w, int type, uint32_t mmsi)
{
    w.Put(static_cast<uint32_t>(type), 6);
    w.Put(kRepeatNone, 2);
    w.Put(mmsi, 30);
}

void PutPosition(SixBitWriter& w, double lonDeg, double latDeg)
{
    w.PutSigned(TenThousandthMinutes(lonDeg), 28);
    w.PutSigned(TenThousandthMinutes(latDeg), 27);
}

void PutDimensions(SixBitWriter& w, const AisShipData& ship)
{
    w.Put(static_cast<uint32_t>(std::clamp(ship.toBow, 0, 511)), 9);
    w.Put(static_cast<uint32_t>(std::clamp(ship.toStern, 0, 511)), 9);
    w.Put(static_cast<uint32_t>(std::clamp(ship.toPort, 0, 63)), 6);
    w.Put(static_cast<uint32_t>(std::clamp(ship.toStarboard, 0, 63)), 6);
    w.Put(static_cast<uint32_t>(ship.epfd), 4);
}

// Position accuracy, position, course over ground, true heading and time stamp: the run of
// fields every position report carries after its speed.
void PutMotion(SixBitWriter& w, const AisPosition& p)
{
    w.Put(p.accurate ? 1 : 0, 1);
    PutPosition(w, p.lonDeg, p.latDeg);
    w.Put(CogTenths(p.cogDeg), 12);
    w.Put(static_cast<uint32_t>(p.headingDeg >= 0 && p.headingDeg < 360 ? p.headingDeg : kHeadingNotAvailable), 9);
    w.Put(static_cast<uint32_t>(p.second), 6);
}

}  // namespace

SixBitWriter EncodeClassAPosition(AisMessageType type, const AisPosition& p, int navStatus, double rotDegPerMin)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(type), p.mmsi);
    w.Put(static_cast<uint32_t>(navStatus), 4);
    w.PutSigned(RotIndicator(rotDegPerMin), 8);
    w.Put(SogTenths(p.sogKn), 10);
    PutMotion(w, p);
    w.Put(0, 2);   // no special manoeuvre indication
    w.Put(0, 3);   // spare
    w.Put(0, 1);   // RAIM not in use
    w.Put(0, 19);  // radio status: SOTDMA sync to UTC direct, no slot data
    return w;
}

SixBitWriter EncodeStaticVoyage(uint32_t mmsi, const AisShipData& ship, const AisVoyage& voyage)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::StaticVoyage), mmsi);
    w.Put(2, 2);  // AIS version: ITU-R M.1371-5
    w.Put(voyage.imo, 30);
    w.PutText(ship.callSign, 7);
    w.PutText(ship.name, 20);
    w.Put(static_cast<uint32_t>(ship.shipType), 8);
    PutDimensions(w, ship);
    w.Put(static_cast<uint32_t>(voyage.etaMonth), 4);
    w.Put(static_cast<uint32_t>(voyage.etaDay), 5);
    w.Put(static_cast<uint32_t>(voyage.etaHour), 5);
    w.Put(static_cast<uint32_t>(voyage.etaMinute), 6);
    w.Put(static_cast<uint32_t>(std::clamp<long>(std::lround(voyage.draughtM * 10.0), 0, 255)), 8);
    w.PutText(voyage.destination, 20);
    w.Put(0, 1);  // data terminal ready
    w.Put(0, 1);  // spare
    return w;
}

SixBitWriter EncodeClassBPosition(const AisPosition& p)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::ClassBPosition), p.mmsi);
    w.Put(0, 8);  // reserved
    w.Put(SogTenths(p.sogKn), 10);
    PutMotion(w, p);
    w.Put(0, 2);        // reserved
    w.Put(1, 1);        // class B "CS" unit
    w.Put(0, 1);        // no display
    w.Put(0, 1);        // no DSC
    w.Put(1, 1);        // whole marine band
    w.Put(1, 1);        // accepts message 22
    w.Put(0, 1);        // autonomous mode
    w.Put(0, 1);        // RAIM not in use
    w.Put(0b1100000000000000110, 20);  // radio status: carrier-sense unit
    return w;
}

SixBitWriter EncodeClassBExtended(const AisPosition& p, const AisShipData& ship)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::ClassBExtended), p.mmsi);
    w.Put(0, 8);
    w.Put(SogTenths(p.sogKn), 10);
    PutMotion(w, p);
    w.Put(0, 4);  // reserved
    w.PutText(ship.name, 20);
    w.Put(static_cast<uint32_t>(ship.shipType), 8);
    PutDimensions(w, ship);
    w.Put(0, 1);  // RAIM
    w.Put(0, 1);  // data terminal ready
    w.Put(0, 1);  // autonomous mode
    w.Put(0, 4);  // spare
    return w;
}

SixBitWriter EncodeAidToNavigation(uint32_t mmsi, int aidType, const std::string& name, double lonDeg, double latDeg,
                                   int second, bool virtualAid)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::AidToNavigation), mmsi);
    w.Put(static_cast<uint32_t>(aidType), 5);
    w.PutText(name, 20);
    w.Put(1, 1);  // position accuracy: high
    PutPosition(w, lonDeg, latDeg);
    PutDimensions(w, AisShipData{.toBow = 1, .toStern = 1, .toPort = 1, .toStarboard = 1, .epfd = 7});  // surveyed
    w.Put(static_cast<uint32_t>(second), 6);
    w.Put(0, 1);  // on position
    w.Put(0, 8);  // AtoN status
    w.Put(0, 1);  // RAIM
    w.Put(virtualAid ? 1 : 0, 1);
    w.Put(0, 1);  // autonomous mode
    w.Put(0, 1);  // spare
    return w;
}

SixBitWriter EncodeClassBStaticA(uint32_t mmsi, const std::string& name)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::ClassBStatic), mmsi);
    w.Put(0, 2);  // part A
    w.PutText(name, 20);
    return w;
}

SixBitWriter EncodeClassBStaticB(uint32_t mmsi, const AisShipData& ship, const std::string& vendorId)
{
    SixBitWriter w;
    PutHeader(w, static_cast<int>(AisMessageType::ClassBStatic), mmsi);
    w.Put(1, 2);  // part B
    w.Put(static_cast<uint32_t>(ship.shipType), 8);
    w.PutText(vendorId, 3);
    w.Put(1, 4);      // unit model code
    w.Put(mmsi % 1000000, 20);  // serial number
    w.PutText(ship.callSign, 7);
    PutDimensions(w, ship);
    w.Put(0, 2);  // spare
    return w;
}

}  // namespace korvan::sensorsim
