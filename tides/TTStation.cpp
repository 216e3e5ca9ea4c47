/*
 * Fills station records from the "Station" elements of a details document and decides whether a
 * station is usable. The base Init resets and fills the common fields and gives the verdict; the
 * tide and stream versions call it first and add their own fields only when it returns true.
 * Levels follow a fixed order: set to kAbsentLevel, then overwritten where the element has a text.
 */
#include "tides/TTStation.h"

#include <array>
#include <cstring>
#include <string_view>

#include "outside/chartengine/geo/Units.h"
#include "tides/TTFormat.h"
#include "tides/xml/TotalTideXMLStations.h"

namespace korvan::tides {

namespace {

// The five kind names, each padded to 29 characters, in kind order.
constexpr size_t kKindWidth = 29;
// The order must match TTStationKind, because KindOf works out the kind from a name's place. The
// longest name has exactly 29 characters; a longer one would make the padding count in KindTable
// wrap around.
constexpr std::array<std::string_view, 5> kKindNames{"Standard port", "Secondary port (harmonic)",
                                                     "Secondary port (non-harmonic)", "Stream (harmonic)",
                                                     "Stream (non-harmonic)"};

const std::string& KindTable()
{
    static const std::string table = [] {
        std::string t;
        for (std::string_view name : kKindNames) {
            t += name;
            t.append(kKindWidth - name.size(), ' ');
        }
        return t;
    }();
    return table;
}

int32_t KindOf(const std::optional<std::string>& type)
{
    if (!type) return kKindInvalid;
    const std::string& table = KindTable();
    const size_t at = table.find(*type);
    if (at == std::string::npos) return kKindInvalid;
    // The distance to the table's end gives the kind. "Standard port" is found at 0: 145 / 29 = 5,
    // so 6 - 5 = 1. "Stream (harmonic)" is found at 87: 58 / 29 = 2, so 6 - 2 = 4.
    return 6 - static_cast<int32_t>((table.size() - at) / kKindWidth);
}

// Chart scales of the server's own that the display uses smaller.
int32_t DisplayScale(int32_t scale)
{
    // Other scales pass unchanged, also 0, which makes TTStation::Init refuse the station.
    switch (scale) {
    case 2000000: return 500000;
    case 5000000: return 1000000;
    case 10000000: return 3000000;
    default: return scale;
    }
}

std::string TextOr(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// An absent text leaves the level as it is, so the caller must set kAbsentLevel beforehand.
void Level(const std::optional<std::string>& text, double& level)
{
    if (text) level = TextToDouble(text);
}

}  // namespace

bool TTStation::Init(const TotalTideXML::TideStationType* element)
{
    Number.clear();
    Name.clear();
    Country.clear();
    Note.clear();
    Latitude = Longitude = 0.0;
    Kind = kKindInvalid;
    MinDisplayScale = 0;
    TimeZone = 0.0;
    DaysToSpringTide = kAbsentLevel;
    if (!element) return false;
    Number = TextOr(element->StationNumber);
    if (element->Position) {
        ParsePositionText(*element->Position, Latitude, Longitude);
        // The point holds longitude first, then latitude, both converted from degrees.
        Position = {ce::geo::deg2nrm(Longitude), ce::geo::deg2nrm(Latitude)};
    }
    TimeZone = TextToDouble(element->TimeZone);
    MinDisplayScale = DisplayScale(TextToInt(element->MinimumDisplayScale));
    Kind = KindOf(element->Type);
    // Stream kinds leave Name empty here; TTStationStream::Init sets it once this Init has
    // succeeded.
    if (Kind < kKindStreamHarmonic) Name = TextOr(element->Name);
    return !Number.empty() && (Latitude != 0.0 || Longitude != 0.0) && MinDisplayScale > 0 && Kind != kKindInvalid;
}

std::string TTStation::GetZoneText() const { return FormatZoneText(this, false); }

std::string TTStation::GetOwnZoneText() const { return FormatZoneText(this, true); }

bool TTStationTide::Init(const TotalTideXML::TideStationType* element)
{
    if (!TTStation::Init(element)) return false;
    Country = TextOr(element->Country);
    Note = TextOr(element->Note);
    if (const TotalTideXML::TidePortDataType* port = element->Port.get()) {
        // Level skips absent texts, so without this reset a second fill would keep levels of the
        // station before.
        for (double* level : {&HighestAstronomicalTide, &LowestAstronomicalTide, &HighestHighWater, &LowestHighWater,
                              &HighestLowWater, &LowestLowWater, &MeanSeaLevel, &DaysToSpringTide})
            *level = kAbsentLevel;
        HeightAvailable = false;
        Level(port->DaysToSpringTide, DaysToSpringTide);
        Level(port->HighestAstronomicalTide, HighestAstronomicalTide);
        Level(port->LowestAstronomicalTide, LowestAstronomicalTide);
        Level(port->HighestHighWater, HighestHighWater);
        Level(port->LowestHighWater, LowestHighWater);
        Level(port->HighestLowWater, HighestLowWater);
        Level(port->LowestLowWater, LowestLowWater);
        Level(port->MeanSeaLevel, MeanSeaLevel);
        // Only the exact text "true" counts; another spelling or no text gives false.
        HeightAvailable = port->HeightAvailable == "true";
    }
    return true;
}

bool TTStationStream::Init(const TotalTideXML::TideStationType* element)
{
    if (!TTStation::Init(element)) return false;
    Name = TextOr(element->Name);
    Country = TextOr(element->Country);
    Note = TextOr(element->Note);
    if (const TotalTideXML::TideStreamDataType* stream = element->Stream.get()) {
        // The days to springs are the one level a stream station reads.
        DaysToSpringTide = kAbsentLevel;
        Level(stream->DaysToSpringTide, DaysToSpringTide);
    }
    return true;
}

}  // namespace korvan::tides
