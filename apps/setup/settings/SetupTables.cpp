/*
 * Answers the Setup program's lookups for grid rows, ports, rates, groups and autopilots from
 * constant arrays. Most arrays are indexed directly by the number kept in the settings, so the
 * order of their entries gives those numbers their meaning. The text lookups return an empty text
 * for a number outside their table, while Row throws. RowOfSlot leads from a slot back to its grid
 * row, and AutopilotTypeOfKind from a kind code back to the autopilot type.
 */
#include "apps/setup/settings/SetupTables.h"

#include <stdexcept>

#include "core/settings/SentenceKindNames.h"

namespace korvan::setup {

namespace {

// A row's place is not its slot number: row 16 holds slot 30. The last number must match the codes
// listed, because unused places are filled with 0, which is itself a valid kind (GNS).
constexpr std::array<InputRow, kInputRows> kRows = {{
    {"Position 1", Slot::Position1, {0, 1, 2, 3}, 4},
    {"Position 2", Slot::Position2, {0, 1, 2, 3, 4, 5}, 6},
    {"COG/SOG 1", Slot::CogSog1, {10, 11, 12, 13}, 4},
    {"COG/SOG 2", Slot::CogSog2, {10, 11, 12, 13, 14}, 5},
    {"Heading 1", Slot::Heading1, {20, 21, 22, 23, 24}, 5},
    {"Heading 2", Slot::Heading2, {20, 21, 22, 23, 24, 25}, 6},
    {"Water speed", Slot::WaterSpeed, {40, 41, 42, 43}, 4},
    {"Radar targets 1", Slot::RadarTargets1, {9, 50}, 2},
    {"Radar targets 2", Slot::RadarTargets2, {9, 50}, 2},
    {"Radar cursor 1", Slot::RadarCursor1, {19}, 1},
    {"Radar cursor 2", Slot::RadarCursor2, {19}, 1},
    {"AIS", Slot::Ais, {29}, 1},
    {"Depth", Slot::Depth, {30, 31, 32}, 3},
    {"Rel. wind", Slot::RelWind, {39}, 1},
    {"Route     RTE", Slot::Route, {8}, 1},
    {"Monitor ctrl.", Slot::MonitorControl, {48}, 1},
    {"Alarm ctrl.", Slot::AlarmControl, {17, 18, 15}, 3},
    {"Control unit", Slot::ControlUnit, {47}, 1},
    {"Trackcontrol", Slot::TrackControl, {38, 45, 46, 26, 56}, 5},
    {"Navtex", Slot::Navtex, {37}, 1},
    {"Camera", Slot::Camera, {35, 34}, 2},
    {"Voyage data", Slot::VoyageData, {49, 51, 52, 53, 55, 57}, 6},
    {"Options 1", Slot::Options1, {49, 7, 16, 27, 28, 36}, 6},
    {"Options 2", Slot::Options2, {49, 7, 16, 27, 28, 54}, 6},
    {"Options 3", Slot::Options3, {49, 7, 16, 27, 45, 46}, 6},
}};

constexpr std::array<std::string_view, kSfPort + 1> kPortItems = {
    "----",   "COM 1",  "COM 2", "COM 3", "COM 4", "COM 5", "COM 6", "COM 7", "COM 8",
    "COM 9",  "COM 10", "COM 11", "COM 12", "IP 1", "IP 2", "IP 3", "IP 4", "SF",
};
// Has to keep the order of kPortItems, since the same port number indexes both: 13 is "IP 1" there
// and "IP1" here.
constexpr std::array<std::string_view, kSfPort + 1> kPortShort = {
    "- - -", "Com1",  "Com2",  "Com3", "Com4", "Com5", "Com6", "Com7", "Com8",
    "Com9",  "Com10", "Com11", "Com12", "IP1", "IP2",  "IP3",  "IP4",  "SF",
};
// The rates do not rise with the index: 3 is 38400 and 4 is 19200. Sorting them would change the
// meaning of stored port_baud values.
constexpr std::array<std::string_view, 5> kRates = {" - - - -", "4800", "9600", "38400", "19200"};
constexpr std::array<std::string_view, kGroupItems> kGroups = {
    " - - -", " MISC", " TGTD", " SATD", " NAVD", " VDRD", " RCOM", " TIME", " PROP",
    " USR1",  " USR2", " USR3", " USR4", " USR5", " USR6", " USR7", " USR8 ",
};
// Indexed by tc_ap_type and parallel to kAutopilotLabels, so a new type needs an entry at the same
// place in both.
constexpr std::array<uint8_t, kAutopilotTypes> kAutopilotKinds = {kind::NP2025, kind::SEM200, kind::NP5500,
                                                                   kind::AP80, kind::FAP3000};
constexpr std::array<std::string_view, kAutopilotTypes> kAutopilotLabels = {
    "Anschutz NP2025", "Emri SEM200/FAP-2000", "Anschutz NP5500", "Simrad AP80", "FURUNO FAP-3000"};

}  // namespace

std::string_view KindText(int code) { return core::SentenceKindName(code); }

const InputRow& Row(int row)
{
    // Rows count from 1, so the heading row 0 throws instead of reading before the table.
    if (row < 1 || row > kInputRows) throw std::out_of_range("grid row " + std::to_string(row));
    return kRows[static_cast<std::size_t>(row - 1)];
}

int RowOfSlot(Slot slot)
{
    for (int r = 1; r <= kInputRows; ++r)
        if (kRows[static_cast<std::size_t>(r - 1)].slot == slot) return r;
    // Callers have to test for 0 before they pass the result on, because Row(0) throws.
    return 0;
}

std::string_view PortItemText(int port) { return IsSlotPort(port) ? kPortItems[static_cast<std::size_t>(port)] : ""; }
std::string_view PortShortName(int port) { return IsSlotPort(port) ? kPortShort[static_cast<std::size_t>(port)] : ""; }
std::string_view RateText(int rateIndex) { return IsRateIndex(rateIndex) ? kRates[static_cast<std::size_t>(rateIndex)] : ""; }
std::string_view GroupItemText(int item)
{
    return item >= 0 && item < kGroupItems ? kGroups[static_cast<std::size_t>(item)] : "";
}

uint8_t AutopilotKind(int type)
{
    // An unknown type gets the kind of type 0, so a slot always receives a valid autopilot code.
    return type >= 0 && type < kAutopilotTypes ? kAutopilotKinds[static_cast<std::size_t>(type)] : kind::NP2025;
}

std::string_view AutopilotLabel(int type)
{
    return type >= 0 && type < kAutopilotTypes ? kAutopilotLabels[static_cast<std::size_t>(type)] : "";
}

// The reverse of AutopilotKind by search: code 26 gives type 3. Codes of other equipment, such as
// 37, give -1, which is no index into the autopilot tables.
int AutopilotTypeOfKind(int code)
{
    for (int t = 0; t < kAutopilotTypes; ++t)
        if (kAutopilotKinds[static_cast<std::size_t>(t)] == code) return t;
    return -1;
}

}  // namespace korvan::setup
