/*
 * Turns the raw bytes of a sensor slot into the texts of its table row. IdText() picks the slot's
 * rule from kIdRows; coded rows then look up kKindNames by offset, and codes outside the group go
 * to core::SentenceKindName(). The tables are indexed by slot or column, so their order must stay
 * in step with the grid that shows them.
 */
#include "sensorinputs/SensorRows.h"

#include "core/settings/SentenceKindNames.h"

namespace korvan::sensorinputs {

const std::array<const char*, 5> kColumnTitles = {"sensor", "source", "id", "description", "status"};

const std::array<const char*, kShownSlots> kRowNames = {
    "Position 1",    "Position 2",    "COG/SOG 1",  "COG/SOG 2", "Heading 1",
    "Heading 2",     "Speed Log",     "Rd. targets 1", "Rd. targets 2", "Rd. curs.1",
    "Rd. curs.2",    "AiS",           "Depth",      "Rel. wind", "Route",
};

namespace {

// The sentence names of the coded groups, group after group.
constexpr std::array<const char*, 24> kKindNames = {
    "GNS", "GGA", "GLL", "RMC", "VDO", "2000",         // position, codes 0..5
    "VTG", "RMC", "OSD", "VDO", "2000",                // COG/SOG, codes 10..14
    "HDT", "OSD", "VHW", "VDO", "THS", "2000",         // heading, codes 20..25
    "DPT", "DBT", "2000",                              // depth, codes 30..32
    "VHW", "OSD", "VBW", "2000",                       // speed log, codes 40..43
};

enum class IdRule {
    Coded,          // kKindNames[firstEntry + code - firstCode] for codes of the group
    Fixed,          // always `text`
    RadarTargets,   // "TTD" for code 50, else "TTM"
    WindFromDepth,  // "2000" when the depth source is NMEA 2000, else "MWV"
};

// firstCode, firstEntry and count matter to Coded rows, text to Fixed rows; the other two rules
// use neither.
struct IdRow {
    IdRule rule;
    int firstCode = 0;
    int firstEntry = 0;
    int count = 0;
    const char* text = "";
};

constexpr IdRow kPosition{IdRule::Coded, 0, 0, 6};
// Code 12 has offset 2 and so reads entry 6 + 2 = 8, "OSD". Inserting a name into kKindNames
// shifts firstEntry of the groups behind it.
constexpr IdRow kCogSog{IdRule::Coded, 10, 6, 5};
constexpr IdRow kHeading{IdRule::Coded, 20, 11, 6};
constexpr IdRow kDepth{IdRule::Coded, 30, 17, 3};
constexpr IdRow kSpeedLog{IdRule::Coded, 40, 20, 4};

// Same order as kRowNames. A row left out at the end would still compile, as a Coded row with
// count 0.
constexpr std::array<IdRow, kShownSlots> kIdRows = {
    kPosition, kPosition, kCogSog, kCogSog, kHeading, kHeading, kSpeedLog,
    IdRow{IdRule::RadarTargets}, IdRow{IdRule::RadarTargets},
    IdRow{IdRule::Fixed, 0, 0, 0, "RSD"}, IdRow{IdRule::Fixed, 0, 0, 0, "RSD"},
    IdRow{IdRule::Fixed, 0, 0, 0, "AIxx"},
    kDepth,
    IdRow{IdRule::WindFromDepth},
    IdRow{IdRule::Fixed, 0, 0, 0, "RTE"},
};

constexpr uint8_t kRadarTtdCode = 50;
constexpr uint8_t kDepthNmea2000Code = 32;

}  // namespace

std::string SourceText(uint8_t channelByte, const std::string& sfi) {
    if (channelByte == 0) return " ---";
    if (channelByte <= 12) return "COM " + std::to_string(channelByte);
    // Must come before the last return, which would show 19 as "IP 7". Bytes 13 and 20 give "IP 1"
    // and "IP 8".
    if (channelByte == kIec450ChannelByte) return sfi;
    return "IP " + std::to_string(channelByte - 12);
}

std::string IdText(int slot, uint8_t kindCode, uint8_t depthKindCode) {
    if (slot < 0 || slot >= kShownSlots) return {};
    const IdRow& row = kIdRows[static_cast<size_t>(slot)];
    switch (row.rule) {
        case IdRule::Fixed: return row.text;
        case IdRule::RadarTargets: return kindCode == kRadarTtdCode ? "TTD" : "TTM";
        case IdRule::WindFromDepth: return depthKindCode == kDepthNmea2000Code ? "2000" : "MWV";
        case IdRule::Coded: break;
    }
    // Computed as int, so a code below the group turns negative instead of wrapping: code 5 in a
    // heading row gives -15.
    const int offset = kindCode - row.firstCode;
    if (offset < 0 || offset >= row.count) return std::string(core::SentenceKindName(kindCode));
    return kKindNames[static_cast<size_t>(row.firstEntry + offset)];
}

std::string StatusText(int32_t timeoutCount) { return timeoutCount > 0 ? "data" : "no data"; }

}  // namespace korvan::sensorinputs
