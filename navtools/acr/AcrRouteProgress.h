#pragma once
// The totals the route controller is told every 100 ms: the length of the route selected for
// monitoring and, while it is monitored, the distance and time still to go to its end.

#include "core/state/RouteRecord.h"
#include "navtools/acr/ACRManager.h"

namespace korvan::navtools {

struct MonitoredRouteInputs {
    const core::R_typ* route = nullptr;  // selected for monitoring; null: none
    bool monitoringOn = false;
    int toWaypoint = 0;                  // the waypoint monitoring steers to
    double toWheelOverNm = 0.0;          // own ship to the to-waypoint's wheel-over line
    double wheelOverNm = 0.0;            // the to-waypoint's wheel-over line to its turn start ([MenuSetup] wol_dist)
    bool wheelOverPassed = false;        // in the turn: the distance to go already runs past the line
    double sogKnots = 0.0;
};

// Legs run at their planned speed (the route's default when the leg has none), or at the speed
// over ground when neither is planned (0.01 kn when that is 0); the stops at the waypoints on
// the way count, the last waypoint's excepted. A route of fewer than two waypoints gives no
// route and zeros.
AcrRouteProgress RouteProgressOf(const MonitoredRouteInputs& in);

}  // namespace korvan::navtools
