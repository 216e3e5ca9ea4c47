/*
 * Steps on from the last placed waypoint along a great circle, with the distance and course stored
 * on the waypoint before it, and gives nullopt when the input does not fit or the computation
 * reports an error.
 */
#include "overlay/routes/PointerOnDrawnRoute.h"

#include <algorithm>
#include <cmath>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GreatCircle.h"

namespace korvan::overlay {

namespace {

constexpr int32_t kRouteBeingDrawn = 2;
constexpr int32_t kFewestWaypoints = 3;
constexpr double kShareOfLeg = 0.1;
constexpr double kShortestStepNm = 0.01;

}  // namespace

std::optional<ce::GeoPoint> PointerOnDrawnRoute(const core::R_typ& route, int32_t pointsPlaced)
{
    // With 4 points placed, `last` is 3 and the leg into it is read from waypoint 2.
    const int32_t last = pointsPlaced - 1;
    if (route.state != kRouteBeingDrawn || route.count < kFewestWaypoints || last < 1 || last >= route.count)
        return std::nullopt;
    const core::WP_typ& legStart = route.waypoints[last - 1];  // holds the leg into the last waypoint
    const core::WP_typ& placed = route.waypoints[last];
    // A 5 NM leg gives a step of 0.5 NM; a 0.05 NM leg would give 0.005 and is lifted to 0.01.
    const double stepNm = std::max(legStart.legDistance * kShareOfLeg, kShortestStepNm);
    ce::GeoPoint beyond{};
    if (ce::geo::DirPosComputation({placed.lon, placed.lat}, beyond, legStart.legCourse * M_PI / 180.0, stepNm) != 0)
        return std::nullopt;
    return beyond;
}

}  // namespace korvan::overlay
