// Clicks on the monitored route: a right click on own ship or a waypoint picks an end of the
// stretch the check panel measures; a left click on a waypoint at or beyond the one the ship is
// heading for makes it the monitor's next waypoint.

#include "chartmanager/clicks/ChartClicks.h"

#include <cstdlib>

#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

bool WithinObjectWindow(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) <= kObjectHitPx && std::abs(a.y() - b.y()) <= kObjectHitPx;
}

}  // namespace

int32_t ChartClicks::MonitoredWaypointUnderPointer() const
{
    const chartview::MapView* view = window_.MainView();
    if (view == nullptr) return -1;
    const core::R_typ& route = core::PrimaryRoute;
    for (int32_t i = 0; i < route.count && i < core::kRouteMaxWaypoints; ++i) {
        QPoint at;
        if (view->GeoToScreen({route.waypoints[i].lon, route.waypoints[i].lat}, at) && WithinObjectWindow(at, State.CursorPoint))
            return i;
    }
    return -1;
}

bool ChartClicks::CheckRangeClick()
{
    int32_t pick = -1;
    if (const std::optional<QPoint> own = window_.OwnShipScreen(); own && WithinObjectWindow(*own, State.CursorPoint))
        pick = kCheckEndOwnShip;
    else
        pick = MonitoredWaypointUnderPointer();
    if (pick < 0) return false;
    const int32_t next = window_.MonitorNextWaypoint();
    window_.SetCheckRange(PickCheckRangeEnd(window_.CheckRange(), pick, next, window_.MonitorToWaypoint()));
    return true;
}

bool ChartClicks::NextWaypointClick()
{
    const int32_t picked = MonitoredWaypointUnderPointer();
    if (picked < 0) return false;
    if (picked >= window_.MonitorToWaypoint()) window_.SetMonitorNextWaypoint(picked);
    return true;
}

}  // namespace korvan::chartmanager::clicks
