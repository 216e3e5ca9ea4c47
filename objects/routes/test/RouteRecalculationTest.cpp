// Recalculation of the active route: legs against GeographicLib, totals, ETAs, rates of turn,
// defaults and the lock.

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <cstring>

#include "core/helpers/Formatting.h"
#include "objects/routes/test/RouteFixture.h"

namespace korvan::objects::test {
namespace {

// Checks what RouteTable::UpdateRoute computes, both in the route record and in the displayed
// cells. Each test fills a global route, changes waypoints, table fields or the fake program, and
// runs an update; legs and totals are compared with GeographicLib, the other results with
// hand-worked values. A waypoint in slot i is shown in row i + 1 and holds the figures of the leg
// that starts there. If speeds or radii are changed after MakeRoute, the tests run RecomputeRoute
// before the update.
struct LegCase {
    const char* name;
    std::vector<Position> points;
    uint8_t geometry;
};

// Distance (NM) and course (degrees 0..360) as GeographicLib gives them for the positions the
// route record holds (after their rounding to the record's units).
std::pair<double, double> Reference(const core::WP_typ& a, const core::WP_typ& b, bool greatCircle) {
    // Reading the positions back from the record keeps its rounding out of the comparison, which
    // allows the tight tolerance of 1e-6.
    const double lat1 = ce::geo::nrm2deg(a.lat), lon1 = ce::geo::nrm2deg(a.lon);
    const double lat2 = ce::geo::nrm2deg(b.lat), lon2 = ce::geo::nrm2deg(b.lon);
    double metres = 0, azimuth = 0, azimuth2 = 0;
    if (greatCircle)
        GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres, azimuth, azimuth2);
    else
        GeographicLib::Rhumb::WGS84().Inverse(lat1, lon1, lat2, lon2, metres, azimuth);
    // GeographicLib gives azimuths from -180 to 180, the route holds 0 to 360: -90 becomes 270.
    if (azimuth < 0) azimuth += 360.0;
    return {metres / 1852.0, azimuth};
}

TEST_F(RouteTableTest, LegsMatchGeographicLibAcrossTheDateLineAndOverZeroLengthLegs) {
    const std::vector<LegCase> cases = {
        {"equator eastwards over 180", {{0, 179.5}, {0, -179.5}, {0, -178.0}}, 0},
        {"60N westwards over 180", {{60, -179.0}, {60.5, 179.0}, {61, 177.5}}, 0},
        {"zero-length leg in the middle", {{10, 20}, {10.5, 20.5}, {10.5, 20.5}, {11, 21}}, 0},
        {"great circle over 180", {{40, 170}, {45, -170}, {40, -150}}, 1},
        {"south and north", {{-33.9, 18.4}, {-34.5, 18.4}, {-30.0, 18.4}}, 0},
    };
    for (const LegCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one global record, so it is cleared to keep waypoint data of the
        // previous case out.
        core::PrimaryRoute = core::R_typ{};
        MakeRoute(core::PrimaryRoute, c.points, c.geometry);
        ASSERT_TRUE(table.UpdateRoute(true));
        double sumArcStraight = 0, hours = 0;
        for (int i = 0; i + 1 < core::PrimaryRoute.count; ++i) {
            const core::WP_typ& wp = core::PrimaryRoute.waypoints[i];
            // Geometry 1 is a great circle, 0 a rhumb line; the reference has to use the same kind
            // of line.
            const auto [nm, course] = Reference(wp, core::PrimaryRoute.waypoints[i + 1], c.geometry == 1);
            EXPECT_NEAR(wp.legDistance, nm, 1e-6) << "leg " << i;
            // A leg of no length has no direction, so its course is expected to be exactly 0.
            if (nm > 0) EXPECT_NEAR(wp.legCourse, course, 1e-6) << "leg " << i;
            else EXPECT_EQ(wp.legCourse, 0.0);
            EXPECT_TRUE(std::isfinite(wp.turnArc) && std::isfinite(wp.legStraight));
            // Arc plus straight is the way as sailed round the turns. It can differ from
            // legDistance, which runs from waypoint to waypoint, so cells and totals are checked
            // against this sum.
            sumArcStraight += wp.turnArc + wp.legStraight;
            // MakeRoute's default speed of 100 is 10.0 kn, and no leg here has a speed of its own.
            hours += (wp.turnArc + wp.legStraight) / 10.0;
            EXPECT_EQ(Cell(kColDistance, i + 1), core::FormatText("%.1f NM", wp.turnArc + wp.legStraight));
        }
        EXPECT_NEAR(table.totalDist, sumArcStraight, 1e-3);
        EXPECT_NEAR(table.totalTime, hours, 1e-4);
        // ETAs never run backwards, also over a zero-length leg.
        for (int i = 1; i < core::PrimaryRoute.count; ++i)
            EXPECT_GE(core::PrimaryRoute.waypoints[i].eta, core::PrimaryRoute.waypoints[i - 1].eta);
    }
}

TEST_F(RouteTableTest, StraightRouteOverTheDateLineTotalsTheGeographicLibDistance) {
    // All positions lie on the equator, so every course is 90 and no turn shortens the way. From
    // 178 to -177 is 5 degrees across the date line, not 355 the other way.
    MakeRoute(core::PrimaryRoute, {{0, 178}, {0, 179.5}, {0, -179.5}, {0, -177}});
    ASSERT_TRUE(table.UpdateRoute(true));
    double metres = 0, azimuth = 0;
    GeographicLib::Rhumb::WGS84().Inverse(0, 178, 0, -177, metres, azimuth);
    EXPECT_NEAR(table.totalDist, metres / 1852.0, 1e-3);  // 300 NM, no turns
    EXPECT_NEAR(table.totalTime, metres / 1852.0 / 10.0, 1e-4);
    // The last ETA is the whole way at 10 kn from now.
    EXPECT_NEAR(core::PrimaryRoute.waypoints[3].eta, metres / 1852.0 / 10.0 * 3600, 2);
}

TEST_F(RouteTableTest, OneWaypointRouteHasNoTotalsAndNoLeg) {
    MakeRoute(core::PrimaryRoute, {{59, 10}});
    std::strcpy(core::PrimaryRoute.name, "Harbour");
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(table.Caption(), "Harbour    1 wp     0.0 NM     0 min 00 s");
    EXPECT_EQ(table.totalTime, 1.0f);
    for (int c = kColDistance; c <= kColRot; ++c) EXPECT_EQ(Cell(c, 1), kNoValue) << c;
}

TEST_F(RouteTableTest, ZeroDefaultsBecomeEightKnotsAndATenthOfAMile) {
    // The last argument sets the default speed to 0; no waypoint has its own speed, lane or
    // radius, so the cells must fall back on the replaced defaults.
    MakeRoute(core::PrimaryRoute, {{59, 10}, {59.5, 10}, {60, 10.5}}, 0, 0);
    core::PrimaryRoute.defaultXtd = 0;
    core::PrimaryRoute.defaultRadius = 0;
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 80);
    EXPECT_EQ(core::PrimaryRoute.defaultXtd, 10);
    EXPECT_EQ(core::PrimaryRoute.defaultRadius, 10);
    EXPECT_EQ(Cell(kColSpeed, 1), "8.0 kn");
    EXPECT_EQ(Cell(kColLane, 2), "0.10 NM");
    EXPECT_EQ(Cell(kColRadius, 2), "0.10 NM");
}

TEST_F(RouteTableTest, EtasStartAtTheCurrentWaypointAndAddLegsAndStops) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    core::WP_typ* wp = core::PrimaryRoute.waypoints;
    // A leg's speed is held by the waypoint where the leg begins, so slot 2 governs the approach
    // to waypoint 3.
    wp[2].legSpeed = 200;      // leg 2-3 at 20 kn
    wp[3].stayMinutes = 30;    // a stop at waypoint 3
    wp[4].legSpeed = 50;       // leg 4-5 at 5 kn
    RecomputeRoute(core::PrimaryRoute);
    program.currentWaypoint = 3;
    program.distToCurrent = 10;
    ASSERT_TRUE(table.UpdateRoute(true));
    // Rows 1 to 3 are slots 0 to 2, already passed, and show no ETA.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell(kColEta, row), kNoValue) << row;
    // The remaining 10 NM at 20 kn take half an hour, so eta3 is 1800 seconds after now.
    const int64_t eta3 = program.now + int64_t(10.0 / 20.0 * 3600);
    // The record holds seconds from now, while the cell is formatted from the absolute time.
    EXPECT_EQ(wp[3].eta, eta3 - program.now);
    EXPECT_EQ(Cell(kColEta, 4), FormatEtaCell(eta3));
    const double leg3 = wp[3].turnArc + wp[3].legStraight, leg4 = wp[4].turnArc + wp[4].legStraight;
    // Hours to waypoint 4: the half hour to waypoint 3, the next leg at the default 10 kn, and the
    // 30 minute stop, which delays departure and not the arrival at waypoint 3.
    const double h4 = 0.5 + leg3 / 10.0 + 30 / 60.0;
    EXPECT_EQ(wp[4].eta, int32_t(h4 * 3600));
    // Hours are added up first and cut to whole seconds at the end, so that leg fractions are not
    // lost one by one.
    EXPECT_EQ(wp[5].eta, int32_t((h4 + leg4 / 5.0) * 3600));
    EXPECT_EQ(Cell(kColDelay, 4), "30 min");
    EXPECT_EQ(Cell(kColDelay, 3), kNoValue);
}

TEST_F(RouteTableTest, AnchorCountsForwardsAndBackwards) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}});
    // Row 5 is slot 4. Its time is fixed, later rows add leg times and earlier rows subtract them.
    table.etaAnchorRow = 5;
    table.EtaAnchorTime = program.now + 86400;
    table.EtaZone = -1;  // zone time = UTC + 1 hour
    ASSERT_TRUE(table.UpdateRoute(true));
    const core::WP_typ* wp = core::PrimaryRoute.waypoints;
    // A zone of -1 puts 3600 seconds on top of the UTC time shown.
    EXPECT_EQ(Cell(kColEta, 5), FormatEtaCell(table.EtaAnchorTime + 3600));
    const double leg = (wp[4].turnArc + wp[4].legStraight) / 10.0;
    EXPECT_EQ(Cell(kColEta, 6), FormatEtaCell(table.EtaAnchorTime + int64_t(leg * 3600) + 3600));
    // The leg from row 4 to row 5 starts in slot 3, so it is that slot's length which is taken off
    // the anchor.
    const double back = (wp[3].turnArc + wp[3].legStraight) / 10.0;
    EXPECT_EQ(Cell(kColEta, 4), FormatEtaCell(table.EtaAnchorTime - int64_t(back * 3600) + 3600));
    // Counting back reaches the first row, unlike the previous test, where rows before the current
    // waypoint are empty.
    EXPECT_NE(Cell(kColEta, 1), kNoValue);
}

TEST_F(RouteTableTest, RateOfTurnFollowsSpeedAndRadius) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {1, 1}, {1, 2}});
    core::PrimaryRoute.waypoints[1].turnRadius = 100;  // 1 NM at 10 kn: 9.5 degrees per minute
    core::PrimaryRoute.waypoints[2].turnRadius = 1;    // 0.01 NM at 20 kn: 1910 degrees per minute
    // Applies to the leg leaving slot 1, so it sets the speed of the turn at slot 2; the turn at
    // slot 1 is still made at 10 kn.
    core::PrimaryRoute.waypoints[1].legSpeed = 200;
    RecomputeRoute(core::PrimaryRoute);
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(Cell(kColRot, 2), "10°/min");
    // Speed over radius is 10 radians an hour, or 9.55 degrees a minute: the tenths are cut to 95,
    // while the cell rounds to 10.
    EXPECT_EQ(table.RotX10(1), 95);
    // A turn as sharp as 1910 degrees a minute shows no value.
    EXPECT_EQ(Cell(kColRot, 3), kNoValue);
    EXPECT_EQ(Cell(kColRot, 1), kNoValue);  // no turn at the first waypoint
    EXPECT_EQ(Cell(kColSpeed, 2), "20.0 kn");
}

TEST_F(RouteTableTest, AForeignPasswordOrTrackControlLocksTheRoute) {
    MakeRoute(core::PrimaryRoute, {{59, 10}, {59.5, 10}});
    core::PrimaryRoute.routePassword = "secret";
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_TRUE(table.locked);
    EXPECT_TRUE(table.Caption().ends_with("(locked)"));
    program.password = "secret";
    // The lock is worked out during an update, so a changed password or track control state shows
    // only after the next one.
    table.UpdateRoute(true);
    EXPECT_FALSE(table.locked);
    // Track control locks the route even though the password still matches.
    program.trackControlEngaged = true;
    table.UpdateRoute(true);
    EXPECT_TRUE(table.locked);
}

TEST_F(RouteTableTest, NothingIsComputedWithoutARouteOrDuringAnEdit) {
    // The fixture leaves an empty route, which is refused. The following steps each block a filled
    // route for one reason only: first the missing id, then, with the id restored, the edit in
    // progress.
    EXPECT_FALSE(table.UpdateRoute(true));
    MakeRoute(core::PrimaryRoute, {{59, 10}, {59.5, 10}});
    core::PrimaryRoute.routeId = 0;
    EXPECT_FALSE(table.UpdateRoute(true));
    core::PrimaryRoute.routeId = 7;
    table.editInProgress = true;
    EXPECT_FALSE(table.UpdateRoute(false));
}

TEST_F(RouteTableTest, RemarksColumnCarriesIndexAndCriticalMarks) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}, {0, 2}});
    core::PrimaryRoute.waypoints[1].remarks = "Pilot\r\nboards";
    core::PrimaryRoute.waypoints[1].alarmType = 2;  // a critical point at a distance
    table.marks.hasIndexLine[2] = 1;  // stored reversed: shown on the previous row
    ASSERT_TRUE(table.UpdateRoute(false));
    // The index mark comes first, then the critical mark, then the remark, whose CR LF is shown as
    // a single LF.
    EXPECT_EQ(Cell(kColRemarks, 2), "IX CP Pilot\nboards");
}

// Every pass refreshes the safe-tide windows; a full one also lets the weather window follow
// the route it recalculated (1 the primary, 2 the secondary).
TEST_F(RouteTableTest, TideAndWeatherWindowsFollowTheRecalculation) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}});
    MakeRoute(core::SecondaryRoute, {{1, 0}, {1, 1}}, 0, 100, 8);
    ASSERT_TRUE(table.UpdateRoute(false));
    EXPECT_EQ(program.safeTideRefreshes, 1);
    EXPECT_TRUE(program.weatherRoutes.empty());
    ASSERT_TRUE(table.UpdateRoute(true));
    // An update works on the active route, so switching the pointer is what makes the last pass
    // report 2 instead of 1.
    core::ActiveRoute = &core::SecondaryRoute;
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(program.safeTideRefreshes, 3);
    EXPECT_EQ(program.weatherRoutes, (std::vector<int>{1, 2}));
}

TEST_F(RouteTableTest, DrawnRouteHasARubberBandRowThatFollowsTheCursor) {
    MakeRoute(core::PrimaryRoute, {{0, 0}, {0, 1}});
    core::PrimaryRoute.state = 2;
    // A chart position takes longitude first, the reverse of Position: this is 2 degrees east on
    // the equator.
    program.cursor = {ce::geo::deg2nrm(2.0), ce::geo::latDeg2nrm(0.0)};
    ASSERT_TRUE(table.UpdateRoute(true));
    // Row 0, two waypoints and the rubber band make four rows.
    EXPECT_EQ(table.Rows().size(), 4u);
    table.UpdateGridRow(1);
    // The last waypoint's leg now runs to the cursor: from 1 to 2 degrees east on the equator is
    // about 60.1 NM, within the tolerance.
    EXPECT_NEAR(core::PrimaryRoute.waypoints[1].legDistance, 60.0, 0.2);
    EXPECT_EQ(Cell(kColEta, 2), kNoValue);
}

}  // namespace
}  // namespace korvan::objects::test
