#pragma once
// The texts of the route monitor panel (course deviation panel) for one monitoring pass: course
// to steer with its caption, next-leg course, distance and time to go, cross-track error with
// its unit and side, course deviation, and the waypoint information line. UTF-8.

#include <string>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "routemonitor/RouteMonitorState.h"

namespace korvan::routemonitor {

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
    std::string routeName;       // waypoint information, else the route name
};

// A distance in the panel's three precisions.
std::string PanelDistanceText(double nm);
// The cross-track error as value, unit and side.
void XteTexts(double xteNm, bool alwaysNm, std::string& value, std::string& unit, std::string& side);
// The waypoint remark without the text "Scale 1:<scale>" of its chart scale (0: none), trimmed.
std::string RemarkWithoutScale(std::string_view remark, uint32_t chartScale);
// A remark shown on two lines: before the first ">" (else "<"), a line feed, then from that
// sign on; unchanged when it holds neither.
std::string TwoLineRemark(std::string_view remark);

RoutePanelTexts MakeRoutePanelTexts(const core::R_typ& route, const RouteMonitorState& state,
                                    const RouteMonitorOutputs& out, double sogKnots, bool xteAlwaysNm);

}  // namespace korvan::routemonitor
