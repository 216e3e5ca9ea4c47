// Active-route waypoints found under a screen point or near a position.

#include <gtest/gtest.h>

#include <cmath>

#include "objects/list/RouteWaypointPick.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects::test {
namespace {

// Both points passed to the search matter here: the first is matched against the waypoints, and in
// the last call the second lies near the extra in slot 501.
TEST(RouteWaypointPick, LowerIndexWinsAndExtrasComeFirst)
{
    core::R_typ route;
    route.count = 3;
    route.waypoints[0].screenX = 100, route.waypoints[0].screenY = 100;
    route.waypoints[1].screenX = 105, route.waypoints[1].screenY = 104;  // both under (103, 102)
    route.waypoints[2].screenX = 300, route.waypoints[2].screenY = 300;
    RouteWaypointPick picked;
    ASSERT_TRUE(FindRouteWaypointAt(route, {103, 102}, {0, 0}, picked));
    // Waypoint 1 is the closer one, 2 pixels off each way against 3 and 2, so index order decides
    // here and not distance.
    EXPECT_EQ(picked.waypoint, 0);
    EXPECT_EQ(picked.extra, -1);
    EXPECT_FALSE(FindRouteWaypointAt(route, {310, 300}, {0, 0}, picked)) << "10 pixels is too far";

    // The first point now sits exactly on waypoint 0, yet the extra 2 pixels from the second point
    // wins and its slot number is reported in both fields.
    route.extraCount = 1;
    route.waypoints[501].screenX = 300, route.waypoints[501].screenY = 305;
    ASSERT_TRUE(FindRouteWaypointAt(route, {100, 100}, {302, 303}, picked));
    EXPECT_EQ(picked.extra, 501);
    EXPECT_EQ(picked.waypoint, 501);
}

TEST(RouteWaypointPick, NearestWithinTwoTenthsOfAMile)
{
    core::R_typ route;
    route.routeId = 5001;
    route.count = 2;
    const ce::GeoPoint a = ce::geo::toGeoPoint(10.0, 60.0), b = ce::geo::toGeoPoint(10.0, 60.1);
    route.waypoints[0].lon = a.lon, route.waypoints[0].lat = a.lat;
    route.waypoints[1].lon = b.lon, route.waypoints[1].lat = b.lat;
    // Gives a point nm miles from b at course pi/2. Waypoint a is about 6 miles away, so these
    // probes can match index 1 alone.
    auto from = [&](double nm) {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(b, p, M_PI / 2, nm);
        return p;
    };
    EXPECT_EQ(FindNearestRouteWaypoint(route, from(0.199), 2), 1);
    EXPECT_EQ(FindNearestRouteWaypoint(route, from(0.25), 2), -1);
    EXPECT_EQ(FindNearestRouteWaypoint(route, from(0.1), 1), -1) << "only the first n waypoints";
    route.routeId = 0;
    EXPECT_EQ(FindNearestRouteWaypoint(route, from(0.1), 2), -1);
}

}  // namespace
}  // namespace korvan::objects::test
