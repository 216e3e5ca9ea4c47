/*
 * Decides when own ship has come close enough to a point of the monitored route to warn about it.
 * CheckCriticalPoints picks the points not yet acknowledged and passes them one by one to
 * CheckCriticalPoint, which raises the alert and sets approachAck. That flag keeps a point from
 * being reported again.
 */
#include "routemonitor/CriticalPoints.h"

#include <algorithm>
#include <string>

#include "routemonitor/RouteGeometry.h"

namespace korvan::routemonitor {

namespace {

constexpr int16_t kAlarmNone = 0;
constexpr int16_t kAlarmTime = 1;  // minutes; any other type is a distance in NM

double AlarmLimitNm(const core::WP_typ& point, double sogKnots)
{
    if (point.alarmType == kAlarmNone) return 0.0;
    // At 12 knots a limit of 10 minutes is 12 * 10 / 60 = 2 NM.
    if (point.alarmType == kAlarmTime) return sogKnots * point.alarmValue / 60.0;
    return point.alarmValue;
}

}  // namespace

bool CheckCriticalPoint(core::R_typ& route, int index, bool routeWaypoint, int32_t toWaypoint,
                        const OwnShipForRoute& own, AlertsForRouteMonitor& alerts, int32_t& criticalIndex)
{
    int a = index;
    const double limit = AlarmLimitNm(route.waypoints[a], own.sogKnots);
    double d = Measure(own.position, PositionOf(route.waypoints[a])).distanceNm;
    // A waypoint passed without its warning is reported now.
    if (routeWaypoint && a == toWaypoint && a > 0) {
        const core::WP_typ& previous = route.waypoints[a - 1];
        if (previous.alarmType > 0 && previous.approachAck == 0) {
            // Setting the distance to the limit makes the test below pass, and the lower index
            // makes the report name the previous waypoint.
            d = limit;
            --a;
        }
    }
    if (d > limit) return false;
    // Index 4 is shown as "WP 5", and extra slot 501 as "CP 1".
    const std::string text = routeWaypoint ? "Critical point at WP " + std::to_string(a + 1)
                                           : "Critical point CP " + std::to_string(a - 500);
    alerts.RaiseAlert(a + 1, tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, text);
    criticalIndex = a;
    route.waypoints[a].approachAck = 1;
    return true;
}

bool CheckCriticalPoints(core::R_typ& route, const RouteMonitorState& state, const OwnShipForRoute& own,
                         AlertsForRouteMonitor& alerts, int32_t& criticalIndex)
{
    if (route.routeId == 0 || !state.RouteMonitoringOn || state.TrackJoinCountdown != 0 || !own.positionAvailable)
        return false;
    bool reported = false;
    for (int i = std::max(state.ToWaypoint, 0); i < route.count; ++i)
        if (route.waypoints[i].approachAck == 0)
            reported |= CheckCriticalPoint(route, i, true, state.ToWaypoint, own, alerts, criticalIndex);
    // With 3 extra points the slots are 501 to 503; with none, last is 500 and the loop does not
    // run.
    const int last = std::min(core::kRouteExtraFirstSlot - 1 + int(route.extraCount), core::kRouteSlots - 1);
    for (int i = core::kRouteExtraFirstSlot; i <= last; ++i)
        if (route.waypoints[i].approachAck == 0)
            reported |= CheckCriticalPoint(route, i, false, state.ToWaypoint, own, alerts, criticalIndex);
    return reported;
}

}  // namespace korvan::routemonitor
