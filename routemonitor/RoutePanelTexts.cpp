/*
 * Turns one monitoring pass into the strings the route panel shows. MakeRoutePanelTexts first
 * fills the standard fields from the route, the monitor's state and outputs and the caller's
 * choices. Three fill helpers then derive the turn, large and second ETA layouts, partly by
 * copying standard fields already made, so they have to run last. The small formatters above them
 * take plain values and can be used on their own. Nothing here changes the route or the monitor
 * state; the result is returned by value.
 */
#include "routemonitor/RoutePanelTexts.h"

#include <cmath>
#include <cstdio>

#include "core/helpers/Formatting.h"
#include "core/route/RouteHelpers.h"
#include "routemonitor/RouteGeometry.h"

namespace korvan::routemonitor {

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made up of blanks alone has no first character to keep, and leaving here keeps npos out
    // of the length sum below.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

RoutePanelLayout RoutePanelLayoutOf(int32_t curRouteMonType)
{
    return curRouteMonType >= 0 && curRouteMonType <= int32_t(RoutePanelLayout::SecondEta)
               ? RoutePanelLayout(curRouteMonType)
               : RoutePanelLayout::Standard;
}

std::string PanelDistanceText(double nm)
{
    // The limits are exclusive and compare the unrounded distance: 100.0 still shows as "100.0"
    // and 10.0 as "10.00", while 100.4 becomes "100".
    if (nm > 100.0) return core::FormatText("%0.f", nm);
    if (nm > 10.0) return core::FormatText("%0.1f", nm);
    return core::FormatText("%0.2f", nm);
}

void XteTexts(double xteNm, bool alwaysNm, std::string& value, std::string& unit, std::string& side)
{
    const double a = std::fabs(xteNm);
    // Metres are used only below half a mile and when the caller allows them: 0.3 NM gives "556"
    // and "m", or "0.300" and "NM" with alwaysNm.
    if (alwaysNm || a >= 0.5) {
        unit = "NM";
        value = core::FormatText(a < 1.0 ? "%.3f" : "%.2f", a);
    } else {
        unit = "m";
        value = core::FormatText("%.f", a * 1852.0);
    }
    // The value is written without a sign, so the side text alone tells the direction. Strictly
    // within 0.001 NM of the track no side is named, which keeps the caption from flipping on tiny
    // errors.
    side = xteNm >= 0.001 ? "XTE PORT" : xteNm > -0.001 ? "XTE" : "XTE STBD";
}

std::string RemarkWithoutScale(std::string_view remark, uint32_t chartScale)
{
    std::string text(remark);
    if (chartScale == 0) return text;
    const std::string scale = core::FormatText("Scale 1:%u", chartScale);
    // Each erase shortens the text and the search restarts from the beginning, so the loop ends
    // and repeated scale texts go too. "Scale 1:25000 Pilot boards" leaves " Pilot boards", whose
    // leading blank the trim removes.
    for (auto at = text.find(scale); at != std::string::npos; at = text.find(scale)) text.erase(at, scale.size());
    return Trimmed(text);
}

std::string WaypointInformation(const core::WP_typ& waypoint)
{
    return RemarkWithoutScale(waypoint.remarks, uint32_t(core::ChartScaleOfRemarks(waypoint.remarks)));
}

std::string TwoLineRemark(std::string_view remark)
{
    // The order of the signs matters: the whole remark is searched for ">" before "<" is tried, so
    // "a<b>c" splits into "a<b" and ">c".
    for (const char sign : {'>', '<'}) {
        const auto at = remark.find(sign);
        if (at != std::string_view::npos)
            return std::string(remark.substr(0, at)) + "\n" + std::string(remark.substr(at));
    }
    return std::string(remark);
}

std::string EtaText(std::time_t now, double etaHours, bool clockBelowDay)
{
    // Written as a negated comparison so that a NaN, for which every ordering comparison is false,
    // also ends up as "---".
    if (!(etaHours > 0.0)) return "---";
    const std::time_t at = now + std::time_t(etaHours * 3600.0);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr) return "---";
    // Exactly 24 hours already takes the form with the day, since a bare clock time could then be
    // read as today's.
    if (clockBelowDay && etaHours < 24.0) return core::FormatText("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return core::FormatText("%02d.  %02d:%02d", local.tm_mday, local.tm_hour, local.tm_min);
}

std::string StgText(int64_t plannedArrival, double stgKnots)
{
    const std::time_t at = std::time_t(plannedArrival);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr || !(stgKnots > 0.0)) return "---";
    return core::FormatText("%02d:%02d   %.1f kt", local.tm_hour, local.tm_min, stgKnots);
}

namespace {

// Reads ctsCaption, cts and ttg from t, so those must be filled before the call.
void FillTurnLayout(const core::R_typ& route, const RouteMonitorState& state, const RouteMonitorOutputs& out,
                    const RoutePanelChoices& choices, RoutePanelTexts& t)
{
    TurnLayoutTexts& x = t.turn;
    x.ctsCaption = t.ctsCaption;
    x.cts = t.cts;
    // A negative next-leg course means there is no next leg; the monitor gives -1 on the last one.
    x.nextCts = out.NextLegCourseDeg < 0.0f ? "---" : core::FormatText("%03.0f\u00B0", core::ShownBearingDeg(out.NextLegCourseDeg));
    x.ttg = t.ttg;
    const int p = state.ToWaypoint;
    const int32_t rot = p >= 0 && p < route.count ? route.waypoints[p].monitorValue : 0;
    // The stored rate is in tenths. Adding 0.5 before the cast rounds a positive rate to the
    // nearest whole number: 125 becomes 12.5, then 13.
    x.rot = core::FormatText("%d", int(rot * 0.1 + 0.5));
    // XteTexts needs somewhere to put the side, but this layout has no field for it, so it is
    // dropped.
    std::string side;
    XteTexts(out.XteNm, choices.xteAlwaysNm, x.xte, x.xteUnit, side);
}

void FillLargeLayout(const core::R_typ& route, const RouteMonitorState& state, const RouteMonitorOutputs& out,
                     bool timesShown, double sogKnots, const std::string& remark, RoutePanelTexts& t)
{
    LargeLayoutTexts& y = t.large;
    const int p = state.ToWaypoint;
    y.toWaypoint = core::FormatText("To %d", p + 1);
    y.waypointInfo = TwoLineRemark(remark);
    y.twoLines = y.waypointInfo.find('\n') != std::string::npos;
    y.cts = core::FormatText("%03.0f", core::ShownBearingDeg(out.CourseToSteerDeg));
    y.nextCts = out.NextLegCourseDeg < 0.0f ? "---" : core::FormatText("%03.0f", core::ShownBearingDeg(out.NextLegCourseDeg));
    y.dtg = t.dtg;
    // A waypoint's slot holds the leg that leaves it, so the sum reaches the waypoint after the
    // next: 5.3 NM to go plus a 10 NM leg shows "15.3". An index outside the route adds nothing.
    const double leg = p >= 0 && p < route.count ? LegLengthNm(route.waypoints[p]) : 0.0;
    y.dtgNextLeg = PanelDistanceText(out.DtgNm + leg);
    y.ttg = timesShown ? Trimmed(core::FormatTimeToGoClock(out.DtgNm, float(sogKnots))) : std::string("..............");
}

void FillSecondEtaLayout(const core::R_typ& route, const RouteMonitorState& state, const RouteMonitorOutputs& out,
                         bool timesShown, const RoutePanelChoices& choices, RoutePanelTexts& t)
{
    SecondEtaLayoutTexts& z = t.second;
    z.ctsCaption = t.ctsCaption;
    z.cts = t.cts;
    z.nextCts = t.nextCts;
    const int eta = state.EtaWaypoint;
    z.etaRemark = eta >= 0 && eta < route.count ? WaypointInformation(route.waypoints[eta]) : std::string();
    const int second = state.SecondEtaWaypoint;
    // Without a valid second waypoint the remark and caption stay empty and only the dots are
    // written.
    if (second < 0 || second >= route.count) {
        z.eta2 = kNoTimeText;
        return;
    }
    z.eta2Remark = WaypointInformation(route.waypoints[second]);
    // Slots count from 0 and captions from 1: in a route of five, slot 3 reads " wp 4 " and slot 4
    // " WP end ".
    z.eta2Caption = second == route.count - 1 ? std::string(" WP end ") : core::FormatText(" wp %d ", second + 1);
    z.eta2 = timesShown ? EtaText(choices.now + choices.etaTimeBaseShiftSeconds, out.SecondEtaHours, true) : std::string(kNoTimeText);
}

}  // namespace

RoutePanelTexts MakeRoutePanelTexts(const core::R_typ& route, const RouteMonitorState& state,
                                    const RouteMonitorOutputs& out, const RoutePanelChoices& choices)
{
    const double sogKnots = choices.sogKnots;
    RoutePanelTexts t;
    const int p = state.ToWaypoint;
    t.ctsCaption = core::FormatText(out.WopPresentation ? "To WOP %d " : "To WOL %d ", p + 1);
    t.cts = core::FormatText("%05.1f\u00B0", core::ShownBearingDeg(out.CourseToSteerDeg));
    t.nextCts = out.NextLegCourseDeg < 0.0f ? "---" : core::FormatText("%05.1f \u00B0", core::ShownBearingDeg(out.NextLegCourseDeg));
    t.dtg = PanelDistanceText(out.DtgNm);
    // Times are hidden only when the ship has no speed and ETAs are based on the current speed.
    // The flag is shared by the time fields of all layouts, so they blank together.
    const bool timesShown = sogKnots > 0.0 || !choices.etaAtCurrentSpeed;
    t.ttg = timesShown ? core::FormatTimeToGo(out.DtgNm, float(sogKnots), false) : std::string(kNoTimeText);
    const bool secondEtaLayout = choices.layout == RoutePanelLayout::SecondEta;
    t.etaIsStg = timesShown && out.PlannedArrival > 0;
    const bool stgShown = t.etaIsStg && !choices.etaInPlaceOfStg;
    // Hidden times win over everything, then a planned arrival, then the computed one. The time
    // base shift goes to EtaText alone, and the clock form below a day is kept for the second ETA
    // layout.
    t.eta = !timesShown ? std::string(kNoTimeText)
            : stgShown  ? StgText(out.PlannedArrival, out.StgKnots)
                        : EtaText(choices.now + choices.etaTimeBaseShiftSeconds, out.EtaHours, secondEtaLayout);
    t.dtgEnd = PanelDistanceText(out.DtgToEtaWaypointNm);
    t.etaButton = state.EtaWaypoint == route.count - 1 ? choices.finalWaypointText
                                                        : core::FormatText("wp %d", state.EtaWaypoint + 1);
    XteTexts(out.XteNm, choices.xteAlwaysNm, t.xte, t.xteUnit, t.xteSide);
    const double dev = out.CourseDeviationDeg;
    // The deviation keeps its sign, unlike the cross-track value; only its size picks the
    // precision.
    t.deviation = core::FormatText(std::fabs(dev) < 10.0 ? "%.1f \u00B0" : "%.f \u00B0", dev);
    // Only reports that the texts are due. The state is const here, so the flag stays set on later
    // passes until the caller records the shown waypoint.
    t.routeTextsDue = state.EtaWaypoint != state.ShownEtaWaypoint && state.EtaWaypoint > 0;
    const std::string info = p >= 0 && p < route.count ? WaypointInformation(route.waypoints[p]) : std::string();
    const bool temporary = route.routeId == core::kRouteIdSkipsBearingTest && route.alternatives.empty();
    // A waypoint remark takes precedence over the route's name. "Temporary route" needs both the
    // special route id and an empty alternatives text.
    t.routeName = !info.empty() ? info : temporary ? std::string("Temporary route") : std::string(route.name);
    t.waypointInfo = !info.empty();
    t.dockingRouteText = !info.empty() ? info : std::string(" ");
    t.deviationDeg = out.CourseDeviationDeg;
    t.xteNm = out.XteNm;
    t.xteLimitNm = out.XteLimitNm;
    FillTurnLayout(route, state, out, choices, t);
    FillLargeLayout(route, state, out, timesShown, sogKnots, info, t);
    FillSecondEtaLayout(route, state, out, timesShown, choices, t);
    return t;
}

}  // namespace korvan::routemonitor
