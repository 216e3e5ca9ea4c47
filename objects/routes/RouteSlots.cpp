// Inserting and deleting waypoints of the active route: the route record's slots, and the
// editor's insert and delete with the stored route's numbering following.

#include <algorithm>

#include "core/route/RouteHelpers.h"
#include "objects/routes/RouteTable.h"

namespace korvan::objects {

// Works in chart units, where 2^32 makes a full circle, so the unsigned sums may wrap freely. From
// 179° E to 179° W the difference is 2°, and half of it added to 179° E lands on the 180°
// meridian, not on Greenwich.
ce::GeoPoint MidPoint(const ce::GeoPoint& a, const ce::GeoPoint& b) {
    // The longitude difference taken modulo 2^32 is the short way round (across 180 degrees too).
    const int32_t dLon = int32_t(uint32_t(b.lon) - uint32_t(a.lon));
    // Latitudes are added in 64 bits: two near 90 degrees (2^30 units each) would sum to 2^31 and
    // overflow int32_t.
    return {int32_t(uint32_t(a.lon) + uint32_t(dLon / 2)), int32_t((int64_t(a.lat) + b.lat) / 2)};
}

bool InsertWaypointSlot(core::R_typ& route, int index, const ce::GeoPoint& position) {
    if (index < 0 || index > route.count || route.count >= core::kRouteMaxWaypoints) return false;
    // With count 5 and index 2, waypoints 2..4 are copied to 3..5, within the same route and
    // overlapping. An index equal to count copies nothing and appends.
    core::CopyRouteWaypoints(&route, &route, index + 1, index, route.count - index);
    core::WP_typ& wp = route.waypoints[index];
    // The slot still holds a copy of the waypoint that moved up; without the reset its speed, stay
    // and remarks would appear twice.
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
    // After the shift the last waypoint stands in two slots, so the one beyond the new count is
    // emptied.
    route.waypoints[route.count] = core::WP_typ{};
    return true;
}

bool RouteTable::InsertWaypoint(int slot) {
    core::R_typ* routePtr = core::ActiveRoute;
    if (!routePtr || locked || slot < 1 || slot >= routePtr->count || routePtr->count >= core::kRouteMaxWaypoints)
        return false;
    core::R_typ& route = *routePtr;
    const core::WP_typ& before = route.waypoints[slot - 1];
    const core::WP_typ& after = route.waypoints[slot];
    // Worked out before the insertion, because `before` and `after` refer to slots whose contents
    // are about to move.
    const ce::GeoPoint middle = MidPoint({before.lon, before.lat}, {after.lon, after.lat});
    const int count = route.count;
    if (!StoreMissing("TWpDlg::GridKeyDown"))
        writes_->InsertWaypoint(slot, middle);
    else
        InsertWaypointSlot(route, slot, middle);
    // The store write returns nothing that is used here, so the changed count is the sign that the
    // insertion happened.
    if (route.count != count + 1) return false;
    Reshaped(route);
    return true;
}

bool RouteTable::DeleteWaypoint(int slot) {
    core::R_typ* routePtr = core::ActiveRoute;
    if (!routePtr || locked || slot < 1 || slot >= routePtr->count) return false;
    core::R_typ& route = *routePtr;
    const int count = route.count;
    if (!StoreMissing("TWpDlg::GridKeyDown"))
        writes_->DeleteWaypoint(slot);
    else
        DeleteWaypointSlot(route, slot);
    if (route.count != count - 1) return false;
    // Told before Reshaped, whose recalculation asks the program for the current waypoint.
    program_.WaypointDeleted(slot);
    Reshaped(route);
    return true;
}

// The order matters: leg distances and courses and the marks are renewed first, since UpdateRoute
// puts them into the rows.
void RouteTable::Reshaped(core::R_typ& route) {
    for (int i = 0; i + 1 < route.count; ++i) ComputeLegDistCourse(route, i);
    core::ComputeRouteGeometry();  // of ActiveRoute, the route edited
    ReadMarks();  // the store's numbering moved under them
    UpdateRoute(true);
}

}  // namespace korvan::objects
