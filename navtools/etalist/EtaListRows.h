#pragma once
// The rows of the waypoint ETA list: the waypoints still ahead on the monitored route, from the
// waypoint the ship is heading for to the last one, each with its estimated time of arrival
// (ETA), time to go (TTG) or distance to go (DTG), filtered to the waypoints with a text or with
// a stop when asked. Times are day numbers (days since 30 December 1899, the fraction being the
// time of day); distances nautical miles; speeds knots unless a name says tenths. UTF-8 texts.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/RouteRecord.h"

namespace korvan::navtools {

// The clock the ETAs are given in ([Options] eta_cur_tz_selection).
enum class EtaClock : int32_t { PcClock = 0, Utc = 1, ZoneTime = 2 };
// Which waypoints are listed ([Options] eta_cur_wp_selection).
enum class EtaRows : int32_t { All = 0, Texts = 1, Stops = 2 };
// What the value column shows ([Options] eta_cur_val_selection).
enum class EtaValue : int32_t { Eta = 0, Ttg = 1, Dtg = 2 };

// A stored mode; a value out of its range (a hand-edited settings file) is the first mode.
EtaClock EtaClockOf(int32_t stored);
EtaRows EtaRowsOf(int32_t stored);
EtaValue EtaValueOf(int32_t stored);
// The mode after a header click: each cycles through its values in order.
EtaClock Next(EtaClock base);
EtaRows Next(EtaRows filter);
EtaValue Next(EtaValue kind);

// The check waypoints of the main window's route check panel, and how that panel shows.
struct EtaCheckPanel {
    bool visible = false;          // pnChkWp
    bool etaPageVisible = false;   // its ETA calculator page pnChkETA
    int32_t etaSpeedTenths = 0;    // its ETA speed up-down, 0.1 kn
    int32_t waypointA = -1;        // -1 none
    int32_t waypointB = -1;
};

// Everything one rebuild reads.
struct EtaListInput {
    const core::R_typ* route = nullptr;  // the primary route
    // Per waypoint the chart scale its remarks name ("Scale 1:%d"), 0 none; may be shorter
    // than the route (missing ones are 0).
    std::vector<uint32_t> chartScales;
    bool monitoringOn = false;        // route monitoring switched on
    int32_t currentWaypoint = 0;      // the waypoint the ship is heading for
    double distanceToCurrentNm = 0;   // from own ship
    int32_t selectedWaypoint = -1;    // -1 none
    EtaCheckPanel check;
    bool useActualSpeed = false;      // [Dialogs] wp_eta_curr
    double sogKnots = 0;
    bool mainWindowExists = true;
    EtaClock timeBase = EtaClock::PcClock;
    EtaRows rowFilter = EtaRows::All;
    EtaValue valueKind = EtaValue::Eta;
    double startTime = 0;             // now in the chosen time base, day number
    int32_t zoneDescriptionHours = 0; // zone time = UTC - description
};

struct EtaListRow {
    std::string waypointText;  // column 0
    std::string valueText;     // column 1
    int32_t waypoint = -1;     // -1 for the "---" row
    bool checkWaypoint = false;  // A or B of the check panel: drawn emphasised
};

struct EtaListRows {
    std::string caption;             // "WP ETAs", "WP TTGs" or "WP DTGs"
    std::string filterHeader;        // "All", "Texts" or "Stops"
    std::string valueHeader;         // "ETA", "ETA (UTC)", "ETA (-2)", "ETA (+1)", "TTG", "DTG"
    std::vector<EtaListRow> rows;    // below the header
    int selectedRow = 0;             // index into rows
    int32_t firstListedWaypoint = -1;  // the first listed waypoint above the selected one
};

// The name of the times in a time base: "ETA", "ETA (UTC)", or for zone time "ETA (-2)" with
// a negative zone description and "ETA (+1)" otherwise.
std::string EtaHeaderText(EtaClock base, int32_t zoneDescriptionHours);

// The time in the chosen time base from the PC clock and the program's UTC (NowWithOffset).
double EtaStartTime(EtaClock base, double pcClock, double programUtc, int32_t zoneDescriptionHours);

// A time to go: "%d d %d hr" above a day, "%d hr %02d min" from an hour, "%d min", or
// "< 1 min"; all parts rounded down.
std::string EtaTtgText(double days);
// An arrival "dd. hh:nn" (day of month, hour, minute).
std::string EtaClockText(double dayNumber);
// The waypoint's remark as a row text: without its chart scale text, trimmed, up to its first
// line break after the first character.
std::string EtaRowText(const std::string& remarks, uint32_t chartScale);

EtaListRows BuildEtaListRows(const EtaListInput& in);

// Whether the route is monitored far enough for a list: monitoring on, the route's state not 0
// (the route monitoring start sets 1), two waypoints or more and the current one on the route.
bool EtaListAvailable(const EtaListInput& in);

}  // namespace korvan::navtools
