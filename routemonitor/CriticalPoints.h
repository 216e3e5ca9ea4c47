#pragma once
// Critical points along the monitored route: waypoints and extra critical points (slots 501
// on) whose distance or time alarm limit own ship has reached raise "Critical\nRoute Point"
// once each, keyed by the point's index + 1.

#include <cstdint>

#include "core/state/RouteRecord.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::routemonitor {

// One point: index into the route's slots; routeWaypoint false for an extra critical point.
// The index of the point reported goes to `criticalIndex`; true when it was reported.
bool CheckCriticalPoint(core::R_typ& route, int index, bool routeWaypoint, int32_t toWaypoint,
                        const OwnShipForRoute& own, AlertsForRouteMonitor& alerts, int32_t& criticalIndex);

// The 10-second check over the remaining waypoints and the extra points, while the route is
// monitored and joined. True when any point was reported.
bool CheckCriticalPoints(core::R_typ& route, const RouteMonitorState& state, const OwnShipForRoute& own,
                         AlertsForRouteMonitor& alerts, int32_t& criticalIndex);

}  // namespace korvan::routemonitor
