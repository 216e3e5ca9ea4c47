// Route drawing and editing by click: each click of the drawing tool adds a point, the edit tool
// picks a waypoint with one click and puts it down with the next, and a right click deletes the
// waypoints under the pointer.

#include "chartmanager/clicks/ChartClicks.h"

#include <cstdlib>

#include "core/helpers/Geometry.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

QPoint ScreenOf(const core::WP_typ& wp) { return {wp.screenX, wp.screenY}; }

// Distance and course of every leg from its waypoints.
void RecomputeLegs(core::R_typ& route)
{
    for (int i = 0; i + 1 < route.count && i + 1 < core::kRouteMaxWaypoints; ++i) {
        core::WP_typ& from = route.waypoints[i];
        const core::WP_typ& to = route.waypoints[i + 1];
        core::RhumbLineDistBrg(from.legDistance, from.legCourse, {from.lon, from.lat}, {to.lon, to.lat});
    }
}

}  // namespace

void ChartClicks::AddDrawnPoint(QPoint at)
{
    ChartClickState& s = State;
    if (std::abs(at.x() - s.RubberBandOrigin.x()) < kRepeatClickPx && std::abs(at.y() - s.RubberBandOrigin.y()) < kRepeatClickPx)
        return;
    core::R_typ& route = WorkedRoute();
    const bool drawingRoute = route.state == kRouteDrawing;
    if (s.DrawPointIndex + 1 >= kDrawPointLimit) {
        // The limit of one drawing: the click is not stored and the drawing ends.
        if (drawingRoute) window_.FinishRouteEditing();
        else objects_.FinishLine();
        return;
    }
    ++s.DrawPointIndex;
    if (drawingRoute) {
        if (!window_.StoreObjectPoint(s.CursorGeo, kStoreRoutePoint, false)) {
            --s.DrawPointIndex;
            return;
        }
        RecomputeLegs(route);
        route.drawnScaleStep = window_.ScaleStep();
        window_.RouteChanged();
        // The chart keeps scrolling with the newest waypoint when the installation asks for it.
        if (core::IniGlobals.route_draw_recenter_enabled && s.DrawPointIndex >= 2 && route.count >= 2) {
            const core::WP_typ& last = route.waypoints[route.count - 1];
            window_.FollowDrawnWaypoint(ScreenOf(last), route.waypoints[route.count - 2].legCourse);
        }
    } else {
        if (!window_.StoreObjectPoint(s.CursorGeo, kStoreLinePoint, false)) {
            --s.DrawPointIndex;
            return;
        }
        window_.LineChanged();
        window_.RequestOverlayRedraw();
    }
    s.RubberBandOrigin = at;
    s.FirstPointGeo = s.CursorGeo;
    window_.ShowRoutePanel();
    window_.LayoutPanels();
}

void ChartClicks::EditRouteClick(QPoint at)
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    if (route.state != kRouteEditing) return;  // the line tool's points come with the line tool
    if (s.TurnDragWaypoint >= 0) return EndTurnDrag();
    if (s.LaneDragLeg >= 0) return EndLaneDrag();

    if (s.MovedWaypoint < 1) {
        for (int i = 0; i < route.count; ++i) {
            if (!WithinObjectHit(ScreenOf(route.waypoints[i]), s.CursorPoint)) continue;
            if (MonitoredWaypointLocked(i)) return;
            s.MovedWaypoint = i + 1;
            s.FirstPointGeo = {route.waypoints[i].lon, route.waypoints[i].lat};
            window_.RequestOverlayRedraw();
            window_.ShowRoutePanel();
            window_.LayoutPanels();
            window_.FocusPositionWindow();
            window_.ShowWaypointInEditor(i);
            break;
        }
        if (s.MovedWaypoint < 1 && StartTurnDrag()) return;
        // A leg of the monitored route that stays put ends the click.
        if (s.MovedWaypoint < 1 && InsertWaypointOnLeg() && s.MovedWaypoint < 1) return;
        if (s.MovedWaypoint < 1 && StartLaneDrag()) return;
        // The rubber band's far end: the waypoint after the one in hand.
        if (s.MovedWaypoint >= 1 && s.MovedWaypoint < route.count) {
            const core::WP_typ& next = route.waypoints[s.MovedWaypoint];
            s.FirstPointGeo = {next.lon, next.lat};
        }
        return;
    }
    MoveSelectedPoint(at);
}

// While track control steers the monitored route that is being edited, the waypoints about the
// leg it steers (and the next one for an autopilot of type 2) stay where they are. The lock
// follows track control as it is at the click, not as it was when the editing began: a route
// whose track control is engaged during the editing is locked too.
bool ChartClicks::MonitoredWaypointLocked(int index) const
{
    if (!window_.MonitoredRouteSteered() || &WorkedRoute() != &core::PrimaryRoute) return false;
    const int w = core::CurrentWaypointIndex;
    return (index >= w - 1 && index <= w + 1) || (window_.AutopilotType() == kAutopilotNextWaypointLocked && index == w + 2);
}

bool ChartClicks::MonitoredLegLocked(int leg) const
{
    if (!window_.MonitoredRouteSteered() || &WorkedRoute() != &core::PrimaryRoute) return false;
    const int w = core::CurrentWaypointIndex;
    return (leg >= w - 1 && leg <= w) || (window_.AutopilotType() == kAutopilotNextWaypointLocked && leg == w + 1);
}

void ChartClicks::MoveSelectedPoint(QPoint at)
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    const int index = s.MovedWaypoint - 1;
    if (index >= route.count) {
        s.MovedWaypoint = -1;
        return;
    }
    if (window_.RouteWarningWhileMonitored()) return;
    core::WP_typ& wp = route.waypoints[index];
    wp.screenX = at.x();
    wp.screenY = at.y();
    wp.lon = s.CursorGeo.lon;
    wp.lat = s.CursorGeo.lat;
    const int32_t stored = s.RouteForward ? s.MovedWaypoint : route.count - s.MovedWaypoint + 1;
    window_.RewriteStoredPoint(stored, s.CursorGeo, wp.legGeometry);
    route.drawnScaleStep = window_.ScaleStep();
    s.MovedWaypoint = -1;
    RecomputeLegs(route);
    window_.RequestOverlayRedraw();
    window_.RouteChanged();
    s.FirstPointGeo = window_.OwnShipPosition();
}

// Every waypoint within reach of the pointer goes, scanning from the first; after a deletion the
// scan goes on with the next index. True when one was deleted.
bool ChartClicks::DeleteWaypointsUnderPointer()
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    bool deleted = false;
    for (int i = 0; i < route.count; ++i) {
        if (!WithinObjectHit(ScreenOf(route.waypoints[i]), s.CursorPoint)) continue;
        window_.DeleteStoredWaypoint(i + 1);
        if (s.DrawPointIndex > 0) --s.DrawPointIndex;
        if (&route == &core::PrimaryRoute && window_.RouteMonitoringActive()) window_.ShiftMonitoredWaypoints(i + 1, -1);
        deleted = true;
    }
    if (deleted) {
        RecomputeLegs(route);
        window_.PaintOverlay();
        window_.RouteChanged();
        return true;
    }
    // Nothing deleted: a right click on a turn arc clears its turn value, else one on a lane's
    // edge its width.
    const int turn = route.count < 3 ? -1 : core::HitTestRouteTurn(s.CursorGeo);
    if (turn <= 0 || turn >= route.count - 1) {  // the route's ends have no turn
        ClearLaneUnderPointer();
        return false;
    }
    route.waypoints[turn].turnRadius = 0;
    StoreLegValuesOf(turn);
    window_.RequestOverlayRedraw();
    window_.PaintOverlay();
    window_.RouteChanged();
    return false;
}

}  // namespace korvan::chartmanager::clicks
