// Points of an edited line, and waypoints inserted into an edited route, by click: a click on a
// point takes it in hand and the next click puts it down; a click on a leg inserts a point there
// and takes it in hand; a right click deletes the line's point under the pointer, or the point the
// leg under it starts at.

#include "chartmanager/clicks/ChartClicks.h"

#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

void ChartClicks::EditLineClick()
{
    ChartClickState& s = State;
    const int32_t id = objects_.CurrentLineId();
    if (id == 0) return;
    if (s.MovedWaypoint >= 1) {
        objects_.MoveLinePoint(id, s.MovedWaypoint, s.CursorGeo);
        s.MovedWaypoint = -1;
        s.FirstPointGeo = window_.OwnShipPosition();
        window_.RequestOverlayRedraw();
        window_.LineChanged();
        return;
    }
    const StoredObjectUnderPointer hit = objects_.TestObjectUnderPointer(id, s.CursorPoint);
    s.PendingInsertLeg = hit.hit ? (hit.leg >= 0 ? hit.leg : hit.point) : -1;
    s.PendingInsertIsLeg = hit.hit && hit.leg >= 0;
    if (s.PendingInsertLeg < 0) return;
    window_.ShowRoutePanel();
    window_.LayoutPanels();
    if (s.PendingInsertIsLeg) {
        objects_.InsertPointAfter(s.PendingInsertLeg + 1, s.CursorGeo);
        s.MovedWaypoint = s.PendingInsertLeg + 2;
        ++s.DrawPointIndex;
    } else {
        s.MovedWaypoint = s.PendingInsertLeg + 1;
    }
    s.PendingInsertLeg = -1;
    ShowInHandAtOnce();
    window_.FocusPositionWindow();
}

void ChartClicks::DeleteLinePointUnderPointer()
{
    ChartClickState& s = State;
    const int32_t id = objects_.CurrentLineId();
    if (id == 0 || s.MovedWaypoint >= 1) return;
    const StoredObjectUnderPointer hit = objects_.TestObjectUnderPointer(id, s.CursorPoint);
    // The point under the pointer goes; on a leg between two points, the point the leg starts at.
    s.PendingInsertLeg = hit.hit ? (hit.leg >= 0 ? hit.leg : hit.point) : -1;
    if (s.PendingInsertLeg >= 0) {
        objects_.DeleteLinePoint(s.PendingInsertLeg + 1);
        if (s.DrawPointIndex > 0) --s.DrawPointIndex;
        s.PendingInsertLeg = -1;
        window_.RequestOverlayRedraw();
    }
    window_.LineChanged();
}

// The stored route's leg under the pointer gets a new waypoint at the click, which is then in
// hand: the next click puts it down. The store renumbers the points after it and the route in
// hand follows.
bool ChartClicks::InsertWaypointOnLeg()
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    if (route.routeId == 0 || route.routeId == kRouteNotStored || route.count < 2 || route.count >= core::kRouteMaxWaypoints)
        return false;
    const StoredObjectUnderPointer hit = objects_.TestObjectUnderPointer(route.routeId, s.CursorPoint);
    if (!hit.hit || hit.leg < 0) return false;
    window_.ShowRoutePanel();
    window_.LayoutPanels();
    // The stored leg in the route in hand's order.
    if (MonitoredLegLocked(s.RouteForward ? hit.leg : route.count - 2 - hit.leg)) return true;
    const int32_t countBefore = route.count;
    objects_.InsertPointAfter(hit.leg + 1, s.CursorGeo);
    if (route.count != countBefore + 1) return false;  // the store refused: nothing in hand
    // The leg counts in stored order; a route picked reversed holds its waypoints the other way.
    s.MovedWaypoint = s.RouteForward ? hit.leg + 2 : countBefore - hit.leg;
    // The monitored route's waypoints after the new one keep being the ones the monitor follows.
    if (&route == &core::PrimaryRoute && window_.RouteMonitoringActive()) window_.ShiftMonitoredWaypoints(s.MovedWaypoint - 1, +1);
    ++s.DrawPointIndex;
    window_.RouteChanged();
    window_.ShowWaypointInEditor(s.MovedWaypoint - 1);
    ShowInHandAtOnce();
    window_.FocusPositionWindow();
    return true;
}

}  // namespace korvan::chartmanager::clicks
