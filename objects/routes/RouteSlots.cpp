// Inserting and deleting waypoint slots of the active route.

#include <algorithm>

#include "core/route/RouteHelpers.h"
#include "objects/routes/RouteTable.h"

namespace korvan::objects {

bool InsertWaypointSlot(core::R_typ& route, int index, const ce::GeoPoint& position) {
    if (index < 0 || index > route.count || route.count >= core::kRouteMaxWaypoints) return false;
    core::CopyRouteWaypoints(&route, &route, index + 1, index, route.count - index);
    core::WP_typ& wp = route.waypoints[index];
    wp = core::WP_typ{};
    wp.lon = position.lon;
    wp.lat = position.lat;
    ++route.count;
    return true;
}

bool DeleteWaypointSlot(core::R_typ& route, int index) {
    if (index < 0 || index >= route.count) return false;
    core::CopyRouteWaypoints(&route, &route, index, index + 1, route.count - index - 1);
    --route.count;
    route.waypoints[route.count] = core::WP_typ{};
    return true;
}

}  // namespace korvan::objects
