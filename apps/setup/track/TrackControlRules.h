#pragma once
// The values of the "Track Control" page: the autopilot names, the spin fields with their
// ranges and settings, the waypoint warning choices of each autopilot kind and the tie of the
// new-route turn radius to the minimum turn radius.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvan::setup {

// The autopilot types by [Setup] tc_ap_type.
inline constexpr std::array<std::string_view, 5> kAutopilotNames = {
    "Anschutz NP2025", "Emri SEM200/FAP-2000", "Anschutz NP5500", "Simrad AP80", "FURUNO FAP-3000"};
inline constexpr int kAutopilotNp2025 = 0;
inline constexpr int kAutopilotNp5500 = 2;

struct TrackSpinRow {
    const char* name;     // control name
    const char* caption;  // caption on the page (with its unit)
    uint8_t* field;       // the block setting
    int min;
    int max;
    int formDefault;
};
const std::vector<TrackSpinRow>& TrackSpinRows();

// The waypoint warning list for an autopilot type: five warning-and-alarm times for types 0
// and 1, four warnings before the wheel-over line for the others.
std::vector<std::string_view> WaypointWarningItems(int autopilotType);

// The lower limit of the new-route turn radius (0.1 NM) for a minimum turn radius (0.01 NM):
// the minimum rounded up to whole tenths of a mile.
int TurnRadiusLowerLimit(int minimumRadiusHundredths);

}  // namespace korvan::setup
