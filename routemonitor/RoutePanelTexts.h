#pragma once
// The texts of the route monitor panel (course deviation panel) for one monitoring pass: course
// to steer with its caption, next-leg course, distance and time to go, cross-track error with
// its unit and side, course deviation, and the waypoint information line. UTF-8.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "routemonitor/RouteMonitorState.h"

namespace korvan::routemonitor {

// The layouts of the panel, by [Options] cur_route_mon_type.
enum class RoutePanelLayout : int32_t { Standard = 0, Turn = 1, Large = 2, SecondEta = 3 };
// The layout of a cur_route_mon_type value; values out of 0..3 keep the standard layout.
RoutePanelLayout RoutePanelLayoutOf(int32_t curRouteMonType);

// The turn layout (pnWpCtsX).
struct TurnLayoutTexts {
    std::string ctsCaption;      // boxCTSX, as the standard caption
    std::string cts;             // txCTSX "000.0°"
    std::string nextCts;         // txCTS2X "090°" or "---"
    std::string ttg;             // txTTGX, as the standard one
    std::string rot;             // txROT: the to-waypoint's planned rate of turn, degrees per minute
    std::string xte;             // txXTEX
    std::string xteUnit;         // txXTEXnm
};

// The large layout (pnWpCtsY).
struct LargeLayoutTexts {
    std::string toWaypoint;      // lblWpInfoY "To 3"
    std::string waypointInfo;    // txWpInfoY: the remark, on two lines at its first ">" (else "<")
    bool twoLines = false;       // "MS Sans Serif" bold on two lines, else "Haettenschweiler"
    std::string cts;             // txCTSY "000"
    std::string nextCts;         // txCTS2Y "090" or "---"
    std::string dtg;             // txDTGY
    std::string dtgNextLeg;      // txDTG2Y: the distance to go plus the to-waypoint's leg
    std::string ttg;             // txTTGY "hh:mm" form, trimmed; dots while the ship stands still
};

// The second ETA layout (pnWpCtsZ) and the ETA waypoint's remark beside it (txEtaText).
struct SecondEtaLayoutTexts {
    std::string ctsCaption;      // boxCTSZ
    std::string cts;             // txCTSZ "000.0°"
    std::string nextCts;         // txCTS2Z "090.0 °" or "---"
    std::string eta2Caption;     // boxEta2Z " wp 4 ", " WP end " or empty
    std::string eta2;            // txETA2Z "hh:mm:ss", "dd.  hh:mm" from a day on, or dots
    std::string eta2Remark;      // txETA2TextZ
    std::string etaRemark;       // txEtaText
};

struct RoutePanelTexts {
    std::string ctsCaption;      // "To WOL 2 " / "To WOP 2 "
    std::string cts;             // "000.0°"
    std::string nextCts;         // "090.0 °" or "---"
    std::string dtg;             // "%0.f" above 100 NM, "%0.1f" above 10, else "%0.2f"
    std::string ttg;             // FormatTimeToGo, long form
    std::string xte;             // value without unit
    std::string xteUnit;         // "NM" or "m"
    std::string xteSide;         // "XTE PORT", "XTE" or "XTE STBD"
    std::string deviation;       // "%.1f °" below 10 degrees, else "%.f °"
    // The route name and waypoint information (routeName, waypointInfo, dockingRouteText, the
    // large layout's remark and the second ETA layout's remarks and caption) are written only
    // on a pass where this is set: the ETA waypoint (above 0) is not the one they were written
    // for. The writer then records the ETA waypoint in RouteMonitorState::ShownEtaWaypoint.
    bool routeTextsDue = false;
    std::string routeName;       // waypoint information, else the route name
    bool waypointInfo = false;   // routeName is the waypoint's remark (shown in the info colours)
    std::string dockingRouteText;  // the docking display's route text: the waypoint's remark, else " "
    std::string etaButton;       // "wp 3", or the final waypoint's text
    std::string eta;             // "dd.  hh:mm" of the arrival at the ETA waypoint, "---" or dots;
                                 // with a planned arrival "hh:mm   12.3 kt" (its time, the speed to
                                 // go), or "---" without a speed to go; with etaInPlaceOfStg the
                                 // arrival text in its place
    bool etaIsStg = false;       // a planned arrival: eta in the scheme's highlight colour
    std::string dtgEnd;          // distance to go to the ETA waypoint, in the three precisions

    // The two pictures of the panel.
    float deviationDeg = 0.0f;   // course deviation arrow, (-180, 180]
    double xteNm = 0.0;          // cross-track bar, positive to port
    float xteLimitNm = 0.0f;     // the bar reaches the box edge at this limit; 0: always full

    TurnLayoutTexts turn;
    LargeLayoutTexts large;
    SecondEtaLayoutTexts second;
};

// What the panel's texts depend on besides the monitor.
struct RoutePanelChoices {
    double sogKnots = 0.0;
    bool xteAlwaysNm = false;          // [Options] xte_always_nm
    bool etaAtCurrentSpeed = true;     // [Dialogs] wp_eta_curr: no times at a standstill
    std::time_t now = 0;               // the arrival time is now + the monitor's ETA hours, local
    // Added to the arrival instants of the ETA fields (not to a planned arrival), seconds: the
    // waypoint ETA list's time base (UTC or zone time) in place of the PC clock's.
    int64_t etaTimeBaseShiftSeconds = 0;
    std::string finalWaypointText;     // the ETA button's text at the final waypoint
    // The docking display is in use without its speed-to-go option: a planned arrival's text
    // gives way to the arrival time, which the docking display shows too.
    bool etaInPlaceOfStg = false;
    RoutePanelLayout layout = RoutePanelLayout::Standard;  // the layout shown
};

// The text of time fields that have no value while the ship does not move.
inline constexpr const char* kNoTimeText = ".............. ";

// A distance in the panel's three precisions.
std::string PanelDistanceText(double nm);
// The cross-track error as value, unit and side.
void XteTexts(double xteNm, bool alwaysNm, std::string& value, std::string& unit, std::string& side);
// The waypoint remark without the text "Scale 1:<scale>" of its chart scale and trimmed; as it
// is without a chart scale (0).
std::string RemarkWithoutScale(std::string_view remark, uint32_t chartScale);
// The text without the blanks, tabs and line ends it begins or ends with.
std::string Trimmed(std::string_view text);
// What the panel shows of a waypoint's remarks: RemarkWithoutScale of the scale they set.
std::string WaypointInformation(const core::WP_typ& waypoint);
// A remark shown on two lines: before the first ">" (else "<"), a line feed, then from that
// sign on; unchanged when it holds neither.
std::string TwoLineRemark(std::string_view remark);

// The arrival text: "---" unless `etaHours` is above 0, else day of month, hour and minute of
// the local time `now` + `etaHours`; with `clockBelowDay` hour, minute and second while the
// arrival is less than 24 hours ahead.
std::string EtaText(std::time_t now, double etaHours, bool clockBelowDay = false);
// The planned arrival's local hour and minute and the speed to go, "---" unless the speed is
// above 0.
std::string StgText(int64_t plannedArrival, double stgKnots);

RoutePanelTexts MakeRoutePanelTexts(const core::R_typ& route, const RouteMonitorState& state,
                                    const RouteMonitorOutputs& out, const RoutePanelChoices& choices);

}  // namespace korvan::routemonitor
