// Clicks on the monitored route: a right click on own ship or a waypoint picks an end of the
// stretch the check panel measures; a left click on a waypoint at or beyond the one the ship is
// heading for makes it the monitor's next waypoint. While the monitor waits for its start, a
// left click on a waypoint or a leg makes the route start at own ship, joining it there.

#include "chartmanager/clicks/ChartClicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chartview/MapView.h"
#include "core/helpers/Geometry.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

// Pixels from `p` to the segment a-b.
double SegmentDistancePx(QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

void PlaceAt(core::WP_typ& wp, const ce::GeoPoint& at, QPoint screen)
{
    wp.lon = at.lon;
    wp.lat = at.lat;
    wp.screenX = screen.x();
    wp.screenY = screen.y();
}

// The rhumb-line leg from waypoint i to i + 1, written into waypoint i.
void RhumbLeg(core::R_typ& route, int32_t i)
{
    const core::WP_typ& to = route.waypoints[i + 1];
    core::WP_typ& from = route.waypoints[i];
    core::RhumbLineDistBrg(from.legDistance, from.legCourse, {from.lon, from.lat}, {to.lon, to.lat});
}

}  // namespace

int32_t ChartClicks::MonitoredWaypointUnderPointer() const
{
    const chartview::MapView* view = window_.MainView();
    if (view == nullptr) return -1;
    const core::R_typ& route = core::PrimaryRoute;
    for (int32_t i = 0; i < route.count && i < core::kRouteMaxWaypoints; ++i) {
        QPoint at;
        if (view->GeoToScreen({route.waypoints[i].lon, route.waypoints[i].lat}, at) && WithinObjectHit(at, State.CursorPoint))
            return i;
    }
    return -1;
}

bool ChartClicks::CheckRangeClick()
{
    int32_t pick = -1;
    if (const std::optional<QPoint> own = window_.OwnShipScreen(); own && WithinObjectHit(*own, State.CursorPoint))
        pick = kCheckEndOwnShip;
    else
        pick = MonitoredWaypointUnderPointer();
    if (pick < 0) return false;
    const int32_t next = window_.MonitorNextWaypoint();
    window_.SetCheckRange(PickCheckRangeEnd(window_.CheckRange(), pick, next, window_.MonitorToWaypoint()));
    return true;
}

int32_t ChartClicks::MonitoredLegUnderPointer() const
{
    const chartview::MapView* view = window_.MainView();
    if (view == nullptr) return -1;
    const core::R_typ& route = core::PrimaryRoute;
    QPoint from;
    for (int32_t i = 0; i + 1 < route.count && i + 1 < core::kRouteMaxWaypoints; ++i) {
        QPoint to;
        const core::WP_typ& a = route.waypoints[i];
        const core::WP_typ& b = route.waypoints[i + 1];
        if (!view->GeoToScreen({a.lon, a.lat}, from) || !view->GeoToScreen({b.lon, b.lat}, to)) continue;
        if (SegmentDistancePx(State.CursorPoint, from, to) <= kObjectHitPx) return i;
    }
    return -1;
}

bool ChartClicks::StartPickClick()
{
    core::R_typ& route = core::PrimaryRoute;
    int32_t index = MonitoredWaypointUnderPointer();
    const bool waypointHit = index >= 0;
    if (!waypointHit) index = MonitoredLegUnderPointer();
    if (index < 0) return false;
    const std::optional<QPoint> ownScreen = window_.OwnShipScreen();
    if (!ownScreen) return false;  // no own ship to start from: the chain goes on
    if (!StartRouteAtOwnShip(route, index, waypointHit, window_.OwnShipPosition(), *ownScreen, State.CursorGeo,
                             State.CursorPoint))
        return false;
    window_.MonitoredRouteRestarted(index, waypointHit);
    return true;
}

bool ChartClicks::NextWaypointClick(ClickSender sender)
{
    if (window_.MonitorStartPickMode()) return StartPickClick();
    const int32_t picked = MonitoredWaypointUnderPointer();
    if (picked < 0) return false;
    if (picked >= window_.MonitorToWaypoint()) window_.SetMonitorNextWaypoint(picked);
    window_.FollowMonitorNextWaypoint(sender != ClickSender::None);
    return true;
}

bool StartRouteAtOwnShip(core::R_typ& route, int32_t index, bool waypointHit, const ce::GeoPoint& own, QPoint ownScreen,
                         const ce::GeoPoint& click, QPoint clickScreen)
{
    const int32_t count = route.count;
    const int32_t newCount = count - index + 1;
    if (index < 0 || index >= count || (!waypointHit && index + 1 >= count) || newCount > core::kRouteMaxWaypoints) return false;
    // The kept waypoints move after own ship; waypoint 0 keeps its other values.
    const std::vector<core::WP_typ> kept(route.waypoints + index, route.waypoints + count);
    for (int32_t k = 0; k < int32_t(kept.size()); ++k) route.waypoints[k + 1] = kept[size_t(k)];
    PlaceAt(route.waypoints[0], own, ownScreen);
    route.count = newCount;
    if (!waypointHit) PlaceAt(route.waypoints[1], click, clickScreen);
    RhumbLeg(route, 0);
    if (!waypointHit) RhumbLeg(route, 1);
    return true;
}

int32_t WaypointAfterStartAtOwnShip(int32_t waypoint, int32_t index, bool waypointHit)
{
    if (waypoint < index || (waypoint == index && !waypointHit)) return -1;
    return waypoint - index + 1;
}

CheckRangeEnds CheckRangeAfterStartAtOwnShip(CheckRangeEnds ends, int32_t index, bool waypointHit)
{
    const auto moved = [&](int32_t end) {
        return end == kCheckEndOwnShip || end == kCheckEndNone ? end : WaypointAfterStartAtOwnShip(end, index, waypointHit);
    };
    const CheckRangeEnds after{moved(ends.CheckRangeFrom), moved(ends.CheckRangeTo)};
    const bool lost = (ends.CheckRangeFrom != kCheckEndNone && after.CheckRangeFrom == kCheckEndNone) ||
                      (ends.CheckRangeTo != kCheckEndNone && after.CheckRangeTo == kCheckEndNone);
    return lost ? CheckRangeEnds{} : after;
}

}  // namespace korvan::chartmanager::clicks
