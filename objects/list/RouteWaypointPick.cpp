/*
 * Tells which waypoint of a route is meant, by pixels on the screen or by nautical miles from a
 * position. The screen search stops at its first hit, while the position search goes through all
 * requested waypoints and keeps the closest. Both clamp their counts before indexing, so a
 * negative count means no entries.
 */
#include "objects/list/RouteWaypointPick.h"

#include <algorithm>
#include <cstdlib>

#include "outside/chartengine/geo/GreatCircle.h"

namespace korvan::objects {

namespace {

constexpr int kPickPixels = 10;
constexpr double kNearestNm = 0.2;
constexpr double kSearchStartNm = 9.0;

bool Under(const core::WP_typ& wp, QPoint p)
{
    // Strictly less: 9 pixels off still hits, 10 misses.
    return std::abs(wp.screenX - p.x()) < kPickPixels && std::abs(wp.screenY - p.y()) < kPickPixels;
}

}  // namespace

bool FindRouteWaypointAt(const core::R_typ& route, QPoint at, QPoint lastMouse, RouteWaypointPick& picked)
{
    const int extras = std::clamp<int>(route.extraCount, 0, core::kRouteSlots - core::kRouteExtraFirstSlot);
    for (int slot = core::kRouteExtraFirstSlot; slot < core::kRouteExtraFirstSlot + extras; ++slot)
        if (Under(route.waypoints[slot], lastMouse)) {
            picked = {slot, slot};
            return true;
        }
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i)
        if (Under(route.waypoints[i], at)) {
            picked = {i, -1};
            return true;
        }
    // `picked` keeps its old content here, so callers must look at the result first.
    return false;
}

int FindNearestRouteWaypoint(const core::R_typ& route, const ce::GeoPoint& position, int count)
{
    if (route.routeId == 0) return -1;
    count = std::clamp(count, 0, core::kRouteMaxWaypoints);
    double best = kSearchStartNm;
    int nearest = -1;
    for (int i = 0; i < count; ++i) {
        double d = 0;
        if (ce::geo::InvPosComputation(position, {route.waypoints[i].lon, route.waypoints[i].lat}, &d, nullptr) != 0)
            continue;
        // On equal distances the lower index stays: 0.5, 0.15, 0.15 gives 1.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest >= 0 && best <= kNearestNm ? nearest : -1;
}

}  // namespace korvan::objects
