#pragma once
// A station of the tide prediction server as the program keeps it: filled from one "Station"
// of a station details document. Heights are metres, -999.0 marks an absent level.

#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::tides {

namespace TotalTideXML {
class TideStationType;
}

inline constexpr double kAbsentLevel = -999.0;

// Station kinds by their Type text.
enum TTStationKind : int32_t {
    kKindInvalid = 0,
    kKindStandardPort = 1,          // "Standard port"
    kKindSecondaryHarmonic = 2,     // "Secondary port (harmonic)"
    kKindSecondaryNonHarmonic = 3,  // "Secondary port (non-harmonic)"
    kKindStreamHarmonic = 4,        // "Stream (harmonic)"
    kKindStreamNonHarmonic = 5,     // "Stream (non-harmonic)"
};

// Kinds 1 to 3 are tide stations, 4 and 5 stream stations.
constexpr bool IsTideKind(int32_t kind) { return kind >= kKindStandardPort && kind < kKindStreamHarmonic; }

class TTStation {
public:
    virtual ~TTStation() = default;

    // Resets the fields and fills the common part; true when the station is usable: a number,
    // a position other than 0, 0, a minimum display scale above 0 and a known kind. A tide
    // station's name is taken here, a stream station's by TTStationStream.
    virtual bool Init(const TotalTideXML::TideStationType* element);

    std::string GetZoneText() const;     // the zone text in the current time mode
    std::string GetOwnZoneText() const;  // the station's own zone, "+0100", whatever the mode

    std::string Number;
    double Latitude = 0.0, Longitude = 0.0;  // degrees
    ce::GeoPoint Position{0, 0};
    int32_t Kind = kKindInvalid;
    int32_t MinDisplayScale = 0;  // the largest chart scale denominator at which it is shown
    double TimeZone = 0.0;        // hours: display time = UTC - TimeZone
    std::string Name, Country, Note;
    double DaysToSpringTide = kAbsentLevel;
};

class TTStationTide : public TTStation {
public:
    // The common part, then country, note and, with "Port" data, the levels.
    bool Init(const TotalTideXML::TideStationType* element) override;

    double HighestAstronomicalTide = kAbsentLevel, LowestAstronomicalTide = kAbsentLevel;
    double HighestHighWater = kAbsentLevel, LowestHighWater = kAbsentLevel;
    double HighestLowWater = kAbsentLevel, LowestLowWater = kAbsentLevel;
    double MeanSeaLevel = kAbsentLevel;
    bool HeightAvailable = false;
};

class TTStationStream : public TTStation {
public:
    // The common part, then name, country, note and, with "Stream" data, the days to springs.
    bool Init(const TotalTideXML::TideStationType* element) override;
};

}  // namespace korvan::tides
