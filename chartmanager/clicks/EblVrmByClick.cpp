// The bearing tool by click: a left click starts a measurement at the click (or ends it on own
// ship), a right click fixes its end or turns it into a route, a middle click hands the bearing
// to the bearing list (the radar cursor's bearing and range when it is next to the cursor).

#include "chartmanager/clicks/ChartClicks.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "chartmanager/ChartLights.h"
#include "core/helpers/Geometry.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

constexpr double kArrivalPanelMinSpeedKn = 1.0;
constexpr int kBearingFromEblVrm1 = 1;
constexpr int kBearingFromEblVrm2 = 2;
constexpr int kBearingFromRadarCursor = 4;
const char* const kHintSave = "Save";
const char* const kHintTarget = "Target";
const char* const kHintSecondWaypoint = "WP 2";
const char* const kRouteQuestionKey = "4";
constexpr QPoint kRouteQuestionPointer(-25, 60);  // from the chart's centre

void SetRoutePoint(core::WP_typ& wp, const ce::GeoPoint& at, QPoint screen)
{
    wp = core::WP_typ{};
    wp.lon = at.lon;
    wp.lat = at.lat;
    wp.screenX = screen.x();
    wp.screenY = screen.y();
}

}  // namespace

void ChartClicks::SnapToLight(QPoint at, ce::GeoPoint& geo, QPoint& screen) const
{
    for (const TMapLightSector& light : window_.LightsInView()) {
        if (std::abs(light.screen.x() - at.x()) < kLightHitPx && std::abs(light.screen.y() - at.y()) < kLightHitPx) {
            geo = light.position;
            screen = light.screen;
            return;
        }
    }
    geo = State.CursorGeo;
    screen = at;
}

void ChartClicks::MeasureLeftClick(QPoint at)
{
    ChartClickState& s = State;
    if (window_.AcknowledgeFromChart()) return;
    if (ownShipHit_) {
        s.MeasureActive = s.BearingFixed = false;
        window_.ClearCrossEntry();
        if (window_.OwnShipSpeedKn() > kArrivalPanelMinSpeedKn) window_.ShowArrivalPanel(s.CpaInsteadOfEta);
        window_.HideCrossPanel();
        window_.SetBearingHints(kHintSave, kHintTarget);
    } else {
        // An end fixed before stays where it is: the measurement runs from the click to it.
        s.MeasureActive = true;
        if (s.CpaInsteadOfEta) window_.ShowArrivalPanel(false);
        window_.ShowTrueBearings();
        SnapToLight(at, s.FirstPointGeo, s.RubberBandOrigin);
        window_.ShowCrossPanel(at);  // the value entry opens while the bearing list shows
        // With the compact bearing panel the right button keeps its hint (it measures there).
        window_.SetBearingHints(kHintSave, window_.CompactBearingPanelShown() ? std::nullopt
                                                                              : std::optional<std::string>(kHintSecondWaypoint));
        window_.PaintOverlay();
    }
    window_.UpdateCursorReadouts();
    window_.LayoutPanels();
}

void ChartClicks::MeasureRightClick(QPoint at)
{
    ChartClickState& s = State;
    if (window_.CompactBearingPanelShown()) {
        const ce::GeoPoint origin = s.MeasureActive ? s.FirstPointGeo : window_.OwnShipPosition();
        core::RhumbLineDistBrg(s.VrmDistance, s.EblBearing, origin, s.CursorGeo);
        window_.SetEblSpin(int32_t(s.EblBearing * 10.0));
        return;
    }
    if (window_.AcknowledgeFromChart()) return;
    if (ownShipHit_)
        s.BearingFixed = s.MeasureActive;
    else if (s.MeasureActive) {
        if (!RouteFromMeasurement()) return;  // refused: the measurement stays as it was
    } else
        s.BearingFixed = true;
    SnapToLight(at, s.SecondPointGeo, s.SecondPointScreen);
    window_.UpdateCursorReadouts();
}

// Own ship, the measurement's origin and the click become the active route, which is checked
// for dangers; the bearing tool gives way to the route tool.
bool ChartClicks::RouteFromMeasurement()
{
    ChartClickState& s = State;
    // The pointer waits next to the question's buttons.
    window_.MovePointerFromChartCentre(kRouteQuestionPointer);
    if (!window_.AskYesNo(window_.AuxText(kRouteQuestionKey))) return false;
    if (!window_.StopRouteMonitoring()) return false;
    s.BearingFixed = false;

    core::R_typ& route = WorkedRoute();
    // The route no longer is the library's: the library lets go of it before its link is emptied.
    if (&route == &core::PrimaryRoute) window_.DropLibraryRoute();
    const std::optional<QPoint> ownScreen = window_.OwnShipScreen();
    SetRoutePoint(route.waypoints[0], window_.OwnShipPosition(), ownScreen.value_or(QPoint()));
    SetRoutePoint(route.waypoints[1], s.FirstPointGeo, s.RubberBandOrigin);
    SetRoutePoint(route.waypoints[2], s.CursorGeo, s.CursorPoint);
    const bool endOnOrigin = s.CursorGeo.lon == s.FirstPointGeo.lon && s.CursorGeo.lat == s.FirstPointGeo.lat;
    route.count = endOnOrigin ? 2 : 3;
    for (int leg = 0; leg + 1 < route.count; ++leg) {
        core::WP_typ& from = route.waypoints[leg];
        const core::WP_typ& to = route.waypoints[leg + 1];
        core::RhumbLineDistBrg(from.legDistance, from.legCourse, {from.lon, from.lat}, {to.lon, to.lat});
    }
    for (int i = 0; i < route.count; ++i) route.waypoints[i].number = uint16_t(i);
    route.routeId = kRouteNotStored;
    std::memset(route.name, 0, sizeof route.name);
    std::memset(route.name2, 0, sizeof route.name2);
    route.routeFrom.clear();
    route.routeTo.clear();
    route.routeOwner.clear();
    route.routeTags.clear();
    route.routePassword.clear();
    route.alternatives.clear();
    s.RouteForward = true;

    window_.RouteChanged();
    window_.StartRouteCheck();
    window_.SetToolDown(ToolButton::Bearing, false);
    window_.SetToolDown(ToolButton::Route, true);
    window_.ClearCrossEntry();
    window_.HideCrossPanel();
    window_.HideArrivalPanels();
    window_.HideBearingHints();
    return true;
}

void ChartClicks::MeasureMiddleClick()
{
    ChartClickState& s = State;
    const std::optional<QPoint> radarCursor = window_.RadarCursorScreen();
    if (s.MeasureActive) {
        window_.AddBearingToList(kBearingFromEblVrm2);
        window_.ClearCrossEntry();
        window_.HideCrossPanel();
    } else if (radarCursor && std::abs(radarCursor->x() - s.CursorPoint.x()) < kLightHitPx &&
               std::abs(radarCursor->y() - s.CursorPoint.y()) < kLightHitPx) {
        window_.AddBearingToList(kBearingFromRadarCursor);
    } else {
        window_.AddBearingToList(kBearingFromEblVrm1);
    }
    window_.RequestOverlayRedraw();
}

}  // namespace korvan::chartmanager::clicks
