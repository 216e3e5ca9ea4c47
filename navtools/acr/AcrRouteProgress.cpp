/*
 * Adds up the sailed leg lengths of a route and, while monitoring is on, the distance and time
 * from own ship to its end. Slot i stands for the leg from waypoint i to i + 1, so the last
 * waypoint's slot is not summed. With monitoring off the total is still filled and the remaining
 * values stay 0.
 */
#include "navtools/acr/AcrRouteProgress.h"

#include <algorithm>

namespace korvan::navtools {
namespace {

constexpr double kSlowestKnots = 0.01;
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;

double LegKnots(const core::R_typ& route, int slot, double sogKnots)
{
    // Planned speeds are in tenths of a knot: 125 gives 12.5 kn. Each branch returns more than 0,
    // because the caller divides by the result.
    const int planned = route.waypoints[slot].legSpeed != 0 ? route.waypoints[slot].legSpeed : route.defaultSpeed;
    if (planned > 0) return planned / 10.0;
    return sogKnots > 0.0 ? sogKnots : kSlowestKnots;
}

// The sailed length of leg `slot`: its turn arc at the waypoint and the straight part to the
// next turn, so the turns' cut corners are not counted.
double LegNm(const core::R_typ& route, int slot) { return route.waypoints[slot].turnArc + route.waypoints[slot].legStraight; }

}  // namespace

AcrRouteProgress RouteProgressOf(const MonitoredRouteInputs& in)
{
    AcrRouteProgress p;
    if (in.route == nullptr || in.route->count < 2) return p;
    const core::R_typ& r = *in.route;
    const int count = std::min(r.count, core::kRouteMaxWaypoints);
    p.routePresent = true;
    p.routeMonitoringOn = in.monitoringOn;
    for (int i = 0; i + 1 < count; ++i) p.totalNm += LegNm(r, i);
    if (!in.monitoringOn) return p;
    const int to = std::clamp(in.toWaypoint, 1, count - 1);
    const bool last = to == count - 1;
    const double toWaypointNm = in.toWheelOverNm + (last || in.wheelOverPassed ? 0.0 : in.wheelOverNm);
    p.remainingNm = toWaypointNm;
    double hours = toWaypointNm / LegKnots(r, to - 1, in.sogKnots);
    double stopDays = 0.0;
    // Starting at the to-waypoint counts its stop and leaves out the last waypoint's. One hour
    // under way and a 30 minute stop give 1/24 + 30/1440 = 0.0625 days.
    for (int i = to; i + 1 < count; ++i) {
        p.remainingNm += LegNm(r, i);
        hours += LegNm(r, i) / LegKnots(r, i, in.sogKnots);
        if (r.waypoints[i].stayMinutes > 0) stopDays += r.waypoints[i].stayMinutes / kMinutesPerDay;
    }
    p.timeToGoDays = hours / kHoursPerDay + stopDays;
    return p;
}

}  // namespace korvan::navtools
