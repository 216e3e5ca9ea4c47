#pragma once
// Finding a waypoint of the active route: under a screen point (extra entries first, then the
// waypoints, each within 10 pixels in x and y; the first found wins) or nearest to a position
// (within 0.2 NM).

#include <QPoint>

#include "core/state/RouteRecord.h"

namespace korvan::objects {

struct RouteWaypointPick {
    int waypoint = -1;  // PickedWaypoint: the slot found
    int extra = -1;     // PickedExtra: the extra slot found (501..), -1 for a waypoint
};

// Extra entries are tested against `lastMouse`, the waypoints against `at`. False when none.
bool FindRouteWaypointAt(const core::R_typ& route, QPoint at, QPoint lastMouse, RouteWaypointPick& picked);

// Index of the nearest of the first `count` waypoints when it lies within 0.2 NM, else -1;
// -1 for a route without a store id.
int FindNearestRouteWaypoint(const core::R_typ& route, const ce::GeoPoint& position, int count);

}  // namespace korvan::objects
