#pragma once
// Encoders of the AIS messages the simulator's stations send (ITU-R M.1371-5): the class A
// position report (types 1 and 3), static and voyage data (5), the class B position reports
// (18 standard, 19 extended), the aid-to-navigation report (21) and the class B static data
// report (24, parts A and B). Each returns the message's bits; positions are degrees, speeds
// knots, courses and headings degrees true, dimensions metres.

#include <cstdint>
#include <string>

#include "tools/sensorsim/SixBitWriter.h"

namespace korvan::sensorsim {

inline constexpr int kHeadingNotAvailable = 511;
inline constexpr int kRotNotAvailable = -128;

enum class AisMessageType : int {
    PositionScheduled = 1,
    PositionResponse = 3,
    StaticVoyage = 5,
    ClassBPosition = 18,
    ClassBExtended = 19,
    AidToNavigation = 21,
    ClassBStatic = 24,
};

struct AisPosition {
    uint32_t mmsi = 0;
    double lonDeg = 0;
    double latDeg = 0;
    double sogKn = 0;
    double cogDeg = 0;
    int headingDeg = kHeadingNotAvailable;  // 0..359, or kHeadingNotAvailable
    int second = 60;                        // UTC second of the fix, 60 not available
    bool accurate = false;                  // position accuracy better than 10 m
};

struct AisShipData {
    std::string name;         // up to 20 characters
    std::string callSign;     // up to 7
    int shipType = 0;         // type of ship and cargo
    int toBow = 0, toStern = 0, toPort = 0, toStarboard = 0;
    int epfd = 1;             // type of position fixing device, 1 GPS
};

struct AisVoyage {
    uint32_t imo = 0;
    std::string destination;  // up to 20 characters
    double draughtM = 0;
    int etaMonth = 0, etaDay = 0, etaHour = 24, etaMinute = 60;  // 0 / 24 / 60: not available
};

// Navigational status 0 under way using engine .. 15 not defined; rate of turn in degrees a
// minute (kRotNotAvailable for none).
SixBitWriter EncodeClassAPosition(AisMessageType type, const AisPosition& p, int navStatus, double rotDegPerMin);
SixBitWriter EncodeStaticVoyage(uint32_t mmsi, const AisShipData& ship, const AisVoyage& voyage);
SixBitWriter EncodeClassBPosition(const AisPosition& p);
SixBitWriter EncodeClassBExtended(const AisPosition& p, const AisShipData& ship);
// Aid type 1..31 (e.g. 14 beacon, 22 cardinal mark north ... 30 special mark).
SixBitWriter EncodeAidToNavigation(uint32_t mmsi, int aidType, const std::string& name, double lonDeg, double latDeg,
                                   int second, bool virtualAid);
SixBitWriter EncodeClassBStaticA(uint32_t mmsi, const std::string& name);
SixBitWriter EncodeClassBStaticB(uint32_t mmsi, const AisShipData& ship, const std::string& vendorId);

}  // namespace korvan::sensorsim
