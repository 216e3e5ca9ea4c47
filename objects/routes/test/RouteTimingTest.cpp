// Planned positions on route 1 and route 2 at a given time.

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <limits>

#include "objects/routes/test/RouteFixture.h"

namespace korvan::objects::test {
namespace {

// The route table takes times in days, so dividing by this turns seconds into a fraction of a day.
constexpr double kDay = 86400.0;

class RouteTimingTest : public RouteTableTest {
protected:
    // Offsets count from the fixture's current time: At(900) is now plus 900 / 86400, about 0.0104
    // day. A negative offset lies in the past.
    double At(int64_t secondsFromNow) const { return program.NowDays() + double(secondsFromNow) / kDay; }
};

// Ten minutes on, waypoint 0 is still fifty minutes away, so the planned position is held at it.
// The two legs of about 60 NM take some 12 hours more, so three days on is well past arrival and
// the position is held at the last waypoint.
TEST_F(RouteTimingTest, BeforeDepartureAndAfterArrivalGiveTheEnds) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}});
    program.distToCurrent = 10;  // one hour to waypoint 0 at 10 kn
    EXPECT_EQ(table.RoutePositionAtTime(1, At(600)), kPhaseBeforeDeparture);
    EXPECT_TRUE(table.PlannedPos1Valid);
    EXPECT_EQ(table.PlannedPos1, (ce::GeoPoint{core::PrimaryRoute.waypoints[0].lon, core::PrimaryRoute.waypoints[0].lat}));
    EXPECT_EQ(table.RoutePositionAtTime(1, At(3 * 86400)), kPhaseArrived);
    EXPECT_EQ(table.PlannedPos1, (ce::GeoPoint{core::PrimaryRoute.waypoints[2].lon, core::PrimaryRoute.waypoints[2].lat}));
    // Both queries must leave the primary route as the active one.
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
}

// The weather window asks for both routes while the table shows one: the rows stay those of
// the route shown, so that a waypoint dragged next still finds its row.
TEST_F(RouteTimingTest, QueriesOverTheOtherRouteLeaveTheShownRowsAlone) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    MakeRoute(core::SecondaryRoute, {{1, 0}, {1, 1}}, 0, 100, 8);
    core::PrimaryRoute.waypoints[3].remarks = "Pilot";
    core::SecondaryRoute.waypoints[0].remarks = "Other";
    ASSERT_TRUE(table.UpdateRoute(true));
    const std::vector<GridRow> shown = table.Rows();
    // Row 0 stands for no waypoint; row n shows waypoints[n - 1]. Five waypoints therefore make
    // six rows, and the remark set on waypoints[3] belongs in row 4.
    ASSERT_EQ(shown.size(), 6u);
    table.RoutePositionAtTime(kBothRoutes, At(3600));
    EXPECT_TRUE(table.PlannedPos2Valid);
    EXPECT_EQ(table.Rows(), shown);
    // Rewriting a single row shows which route the table reads after the query over both. The
    // secondary route has only two waypoints, so "Pilot" in row 4 can come from the primary route
    // alone.
    table.UpdateGridRow(4);
    EXPECT_EQ(Cell(kColRemarks, 4), "Pilot");
    EXPECT_EQ(Cell(kColNumber, 5), "5");
}

// Leg 0 runs from 179 E to 179 W, so a plain difference of longitudes would send the ship the long
// way round. The expected point comes from GeographicLib: the azimuth of the whole leg first, then
// 30 NM along it. That point lies near 179.5 E, short of the date line, so the longitudes compare
// without wrapping.
TEST_F(RouteTimingTest, UnderWayOverTheDateLineFollowsTheRhumbLine) {
    MakeRoute(core::PrimaryRoute, {{20, 179}, {21, -179}, {22, -178}});
    ASSERT_EQ(table.RoutePositionAtTime(1, At(3 * 3600)), kPhaseUnderWay);  // 30 NM along leg 0
    double metres = 0, azimuth = 0, lat = 0, lon = 0;
    const core::WP_typ* wp = core::PrimaryRoute.waypoints;
    GeographicLib::Rhumb::WGS84().Inverse(ce::geo::nrm2deg(wp[0].lat), ce::geo::nrm2deg(wp[0].lon),
                                          ce::geo::nrm2deg(wp[1].lat), ce::geo::nrm2deg(wp[1].lon), metres, azimuth);
    GeographicLib::Rhumb::WGS84().Direct(ce::geo::nrm2deg(wp[0].lat), ce::geo::nrm2deg(wp[0].lon), azimuth,
                                         30 * 1852.0, lat, lon);
    EXPECT_NEAR(ce::geo::nrm2deg(table.PlannedPos1.lat), lat, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(table.PlannedPos1.lon), lon, 1e-6);
}

// The stay of 30 minutes is 1800 seconds, so arrival, 900 and 1799 seconds later all fall inside
// it. The phase stays "under way" during a stop; only the position stands still.
TEST_F(RouteTimingTest, DuringAStopTheShipStaysAtTheWaypoint) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}});
    core::PrimaryRoute.waypoints[1].stayMinutes = 30;
    // The stay was changed after the route was made, so the times are worked out again before eta
    // is read.
    table.UpdateRoute(false);
    const int32_t eta1 = core::PrimaryRoute.waypoints[1].eta;
    // GeoPoint takes the longitude first, whereas the pairs given to MakeRoute hold the latitude
    // first.
    const ce::GeoPoint wp1{core::PrimaryRoute.waypoints[1].lon, core::PrimaryRoute.waypoints[1].lat};
    for (int64_t into : {0, 900, 1799}) {
        // The extra half second keeps the query off the exact second of arrival, where rounding of
        // the day fraction could put it on the previous leg. At 1799.5 seconds it is still short
        // of the end of the stay.
        EXPECT_EQ(table.RoutePositionAtTime(1, At(eta1 + into) + 0.5 / kDay), kPhaseUnderWay);
        EXPECT_EQ(table.PlannedPos1, wp1) << into;
    }
    table.RoutePositionAtTime(1, At(eta1 + 1800 + 360) + 0.5 / kDay);  // 6 minutes on: 1 NM
    EXPECT_GT(table.PlannedPos1.lon, wp1.lon);
}

// The first argument selects the routes: 1, 2, or 3 for both. A flag left true by an earlier query
// must be cleared when its route is empty or not asked for. The phase alone does not tell whether
// a position exists: the empty second route also returns "under way". Selectors 0 and 4 return -1.
TEST_F(RouteTimingTest, EmptySecondRouteClearsItsFlag) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}});
    table.PlannedPos2Valid = true;
    EXPECT_EQ(table.RoutePositionAtTime(3, At(60)), kPhaseUnderWay);
    EXPECT_TRUE(table.PlannedPos1Valid);
    EXPECT_FALSE(table.PlannedPos2Valid);
    EXPECT_EQ(table.RoutePositionAtTime(2, At(60)), kPhaseUnderWay);
    EXPECT_FALSE(table.PlannedPos1Valid);
    EXPECT_FALSE(table.PlannedPos2Valid);
    EXPECT_EQ(table.RoutePositionAtTime(4, At(60)), -1);
    // The flag is set by hand again because the queries before left it false; a refused selector
    // must clear it too.
    table.PlannedPos1Valid = true;
    EXPECT_EQ(table.RoutePositionAtTime(0, At(60)), -1);
    EXPECT_FALSE(table.PlannedPos1Valid);
}

TEST_F(RouteTimingTest, TimeSpanCoversBothRoutesAndLeavesOutputsAloneWithoutRoutes) {
    // Values that no time span would give, so that a write to them without any route shows.
    double start = 1, end = 2;
    EXPECT_FALSE(table.GetRoutesTimeSpan(start, end));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}});
    MakeRoute(core::SecondaryRoute, {{0, 0}, {0, 2}}, 0, 100, 8);
    program.distToCurrent = 5;
    ASSERT_TRUE(table.GetRoutesTimeSpan(start, end));
    // 5 NM to waypoint 0 at 10 kn is half an hour, 1800 seconds.
    EXPECT_NEAR(start, At(1800), 1.0 / kDay);
    // Hours until the end of route 2: 0.5 for the approach plus about 12 for its leg of some 120
    // NM. Route 1 ends about six hours earlier, so the span must take its end from route 2. The
    // cast drops a part of a second, which the tolerance of one second covers.
    const double route2 = 5.0 / 10 + (core::SecondaryRoute.waypoints[0].legStraight) / 10.0;
    EXPECT_NEAR(end, At(int64_t(route2 * 3600)), 1.0 / kDay);
}

// The window opens two hours before the planned departure, so the first sample may not come before
// that departure. The ship has no speed in the first sample and 10 kn in the next, steering 90
// degrees along the equator.
TEST_F(RouteTimingTest, SamplesEveryQuarterHourFromThePlannedDeparture) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}});
    table.departuresSet = true;
    table.Route1Departure = At(2 * 3600);
    std::vector<TWRoutePoint> points{TWRoutePoint{}};
    ASSERT_EQ(table.GetRoutePoints(points, 1, At(0), At(12 * 3600)), 1);
    ASSERT_FALSE(points.empty());
    EXPECT_GE(points.front().Time, At(2 * 3600) - 1e-9);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(points[i].Time - points[i - 1].Time, 900 / kDay, 1e-9);
    EXPECT_EQ(points.front().Speed, 0.0);
    EXPECT_EQ(points[1].Speed, 10.0);
    EXPECT_NEAR(points[1].Course, 90.0, 1e-6);
    // Sampling takes one route at a time: selector 3 returns 0 and still empties the vector.
    EXPECT_EQ(table.GetRoutePoints(points, 3, At(0), At(3600)), 0);
    EXPECT_TRUE(points.empty());
    // This window closes before departure. The result is 1 with no points, so it tells that the
    // request was accepted, not how many samples there are.
    EXPECT_EQ(table.GetRoutePoints(points, 1, At(-7200), At(-3600)), 1);
    EXPECT_TRUE(points.empty());
}

// Routes and windows the weather sampling must take as they come: a route of one waypoint, a
// departure after the window's end or one that is no number give at most the waypoint itself,
// with finite values, or nothing, and never loop.
TEST_F(RouteTimingTest, SamplingARouteOfOneWaypointOrADepartureOutsideTheWindow) {
    // A NaN makes ordered comparisons false, so a loop waiting for a time to pass the window's end
    // could run on.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> waypoints;
        double departureFromNow;  // seconds
        size_t most;              // points at most
    };
    const Case cases[] = {
        {"one waypoint", {{0, 0}}, 0, 1},
        {"departing after the window", {{0, 0}, {0, 1}}, 20 * kDay, 0},
        {"a departure that is no number", {{0, 0}, {0, 1}}, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeRoute(core::PrimaryRoute, c.waypoints);
        table.departuresSet = true;
        table.Route1Departure = program.NowDays() + c.departureFromNow / kDay;
        // Starts with a stale point: a call that returned without clearing the vector would exceed
        // the limit of 0 in the last two cases.
        std::vector<TWRoutePoint> points{TWRoutePoint{}};
        EXPECT_GE(table.GetRoutePoints(points, 1, At(0), At(10 * 86400)), 0);
        EXPECT_LE(points.size(), c.most);
        for (const TWRoutePoint& p : points) {
            EXPECT_TRUE(std::isfinite(p.Time) && std::isfinite(p.Speed) && std::isfinite(p.Course));
            EXPECT_EQ(p.Position.lat, core::PrimaryRoute.waypoints[0].lat);
            EXPECT_EQ(p.Speed, 0.0) << "stopped at its only waypoint";
        }
    }
}

}  // namespace
}  // namespace korvan::objects::test
