// The route check's pieces: corridor pieces of at most 20 NM, turn areas as arc bands or
// quadrilaterals, nothing for degenerate legs; and the start of the checks of the two routes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/route/RouteHelpers.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/routes/RouteCheckLegs.h"
#include "overlay/routes/RouteCheckStarter.h"

namespace korvan::overlay {
namespace {

using ce::GeoPoint;

// Latitude comes first here, as positions are written, while toGeoPoint takes longitude first; the
// swap in the call is intended.
GeoPoint At(double latDeg, double lonDeg) { return ce::geo::toGeoPoint(lonDeg, latDeg); }

double RhumbNm(const GeoPoint& a, const GeoPoint& b)
{
    double nm = 0, bearing = 0;
    ce::geo::RL_InvPosComputation(a, b, &nm, &bearing);
    return nm;
}

// A route through the positions with its leg courses and turns, XTE limit and radius in 0.01 NM.
void MakeRoute(core::R_typ& route, const std::vector<GeoPoint>& points, int16_t xtd, int16_t radius)
{
    // The targets are a shared scratch route or the global routes, so whatever an earlier test
    // left must be wiped before the new points go in.
    route = core::R_typ{};
    route.routeId = 7;
    route.count = int32_t(points.size());
    route.defaultXtd = xtd;
    route.defaultRadius = radius;
    for (size_t i = 0; i < points.size(); ++i) {
        route.waypoints[i].lon = points[i].lon;
        route.waypoints[i].lat = points[i].lat;
    }
    // The last waypoint starts no leg, so its distance and course stay at the zeros of the reset;
    // a single point skips the loop altogether.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        double nm = 0, bearing = 0;
        ce::geo::RL_InvPosComputation(points[i], points[i + 1], &nm, &bearing);
        route.waypoints[i].legDistance = nm;
        // The bearing arrives in radians and may be negative. Adding a full circle before the
        // remainder brings it into 0 up to but not including 360: -90 becomes 270, and 360 becomes
        // 0.
        route.waypoints[i].legCourse = std::fmod(ce::geo::rad2deg(bearing) + 360.0, 360.0);
    }
    // ComputeWaypointTurn is given just an index and works on the active route, so the pointer is
    // switched for the loop and put back after it. The turns come last because a turn depends on
    // the courses of the legs on both sides of it.
    core::R_typ* saved = core::ActiveRoute;
    core::ActiveRoute = &route;
    for (int i = 0; i < route.count; ++i) core::ComputeWaypointTurn(i);
    core::ActiveRoute = saved;
}

core::R_typ& Scratch()
{
    // One static route serves these tests and keeps its contents between them, so each test calls
    // MakeRoute before building pieces.
    static core::R_typ route;
    return route;
}

TEST(RouteCheckLegs, LongLegIsCutIntoNumberedCorridorPiecesOfTwentyMiles)
{
    core::R_typ& route = Scratch();
    // A minute of latitude is about 1 NM, so 50 minutes due north give a leg of about 50 NM, cut
    // into 20, 20 and the remaining 10. The limit of 10 hundredths is 0.10 NM to either side,
    // which makes the corridor 0.20 NM wide.
    MakeRoute(route, {At(50.0, 5.0), At(50.0 + 50.0 / 60.0, 5.0)}, 10, 50);
    const std::vector<chartview::TRouteCheckLeg> pieces = BuildRouteCheckLegs(route, 0);
    ASSERT_EQ(pieces.size(), 3u);
    const double lengths[] = {20, 20, route.waypoints[0].legDistance - 40};  // about 10 NM
    for (size_t i = 0; i < pieces.size(); ++i) {
        const chartview::TRouteCheckLeg& p = pieces[i];
        EXPECT_EQ(p.partIndex, int(i) + 1);
        EXPECT_EQ(p.turnFlag, 0);
        EXPECT_DOUBLE_EQ(p.crossTrackNm, 0.10);
        ASSERT_EQ(p.pointCount, 5);
        ASSERT_EQ(p.points.size(), 5u);
        // The outline is closed by repeating its first corner, which is why four corners count as
        // five points.
        EXPECT_EQ(p.points.front(), p.points.back());
        // port start, starboard start, starboard end, port end
        EXPECT_NEAR(RhumbNm(p.points[0], p.points[3]), lengths[i], 0.01) << i;
        EXPECT_NEAR(RhumbNm(p.points[0], p.points[1]), 0.20, 0.001) << i;
        EXPECT_NEAR(RhumbNm(p.points[2], p.points[3]), 0.20, 0.001) << i;
    }
    // Each piece starts where the one before ended.
    EXPECT_EQ(pieces[1].points[0], pieces[0].points[3]);
    // Compared exactly, not within a tolerance: neighbouring pieces share their corners, so no gap
    // or overlap can open between them.
    EXPECT_EQ(pieces[1].points[1], pieces[0].points[2]);
    // The last waypoint starts no leg.
    EXPECT_TRUE(BuildRouteCheckLegs(route, 1).empty());
}

TEST(RouteCheckLegs, RightAngleStarboardTurnIsAnArcBandAroundTheTurnCentre)
{
    core::R_typ& route = Scratch();
    // North 10 NM, then east 10 NM; XTE limit 0.10 NM, radius 0.50 NM.
    const GeoPoint corner = At(50.0 + 10.0 / 60.0, 5.0);
    GeoPoint east{};
    ce::geo::RL_DirPosComputation(corner, east, M_PI / 2, 10.0);
    MakeRoute(route, {At(50.0, 5.0), corner, east}, 10, 50);
    // The exact courses have to be set after MakeRoute, which would overwrite them. The turn
    // centre still comes from the courses MakeRoute computed.
    route.waypoints[1].legCourse = 90.0;
    route.waypoints[0].legCourse = 0.0;
    const std::vector<chartview::TRouteCheckLeg> pieces = BuildRouteCheckLegs(route, 1);
    ASSERT_GE(pieces.size(), 2u);
    // The turn at a waypoint belongs to the leg that starts there and precedes its corridor
    // pieces; it has part index 0, so the corridor numbering still begins at 1.
    const chartview::TRouteCheckLeg& turn = pieces[0];
    EXPECT_EQ(turn.partIndex, 0);
    EXPECT_EQ(turn.turnFlag, 1);
    EXPECT_DOUBLE_EQ(turn.crossTrackNm, 0.10);
    ASSERT_EQ(turn.points.size(), 12u);
    const GeoPoint centre = route.waypoints[1].turnCentre;
    // Turning from north to east, the centre lies east of the incoming leg, so seen from it the
    // arc runs from due west (270) to due north (360) in five steps of 18 degrees. The six inner
    // points go forward and the six outer ones come back: i = 6 is at 360 and i = 11 at 270 again.
    // No closing point is added.
    const double bearings[] = {270, 288, 306, 324, 342, 360};
    for (size_t i = 0; i < 12; ++i) {
        const bool inner = i < 6;
        const double expectedBearing = inner ? bearings[i] : bearings[11 - i];
        // The band reaches from 0.50 - 0.10 = 0.40 to 0.50 + 0.10 = 0.60 NM. Half a step is 9
        // degrees (pi / 20), so the inner points lie at about 0.395 and the outer ones at about
        // 0.607 NM. The outer chords then touch the 0.60 circle at their middles instead of
        // cutting inside it, and the straight-sided area covers the whole band.
        const double expectedNm = inner ? 0.4 * std::cos(M_PI / 20) : 0.6 / std::cos(M_PI / 20);
        double nm = 0, bearing = 0;
        ce::geo::InvPosComputation(centre, turn.points[i], &nm, &bearing);
        EXPECT_NEAR(nm, expectedNm, 0.0005) << i;
        const double deg = std::fmod(ce::geo::rad2deg(bearing) + 360.0, 360.0);
        // Wraps the difference into -180..180. A point at 0.01 degrees with 360 expected gives
        // 180.01 - 180 = 0.01; a plain subtraction would report nearly a full circle.
        EXPECT_NEAR(std::fmod(deg - expectedBearing + 540.0, 360.0) - 180.0, 0.0, 0.05) << i;
    }
    EXPECT_EQ(pieces[1].partIndex, 1);
}

TEST(RouteCheckLegs, SmallTurnGetsAQuadrilateralAndWideLimitAJoinedInnerSide)
{
    core::R_typ& route = Scratch();
    const GeoPoint corner = At(50.0 + 10.0 / 60.0, 5.0);
    GeoPoint ahead{};
    ce::geo::RL_DirPosComputation(corner, ahead, ce::geo::deg2rad(10.0), 10.0);
    MakeRoute(route, {At(50.0, 5.0), corner, ahead}, 10, 50);
    std::vector<chartview::TRouteCheckLeg> pieces = BuildRouteCheckLegs(route, 1);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].turnFlag, 1);
    // With the first point repeated at the end, five points are a quadrilateral and four a
    // triangle; both are accepted for a turn of 10 degrees.
    EXPECT_TRUE(pieces[0].points.size() == 4 || pieces[0].points.size() == 5) << pieces[0].points.size();
    EXPECT_EQ(pieces[0].points.front(), pieces[0].points.back());

    // An XTE limit above the radius at a right angle: the inner sides join at one inner point.
    GeoPoint east{};
    ce::geo::RL_DirPosComputation(corner, east, M_PI / 2, 10.0);
    MakeRoute(route, {At(50.0, 5.0), corner, east}, 60, 50);
    pieces = BuildRouteCheckLegs(route, 1);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].turnFlag, 1);
    // A limit of 0.60 NM with a radius of 0.50 NM would put the inner arc at -0.10 NM, so a single
    // inner point replaces its six; the outer arc keeps its own six.
    EXPECT_EQ(pieces[0].points.size(), 1u + 6u);
}

TEST(RouteCheckLegs, DegenerateLegsGiveNoPieces)
{
    core::R_typ& route = Scratch();
    MakeRoute(route, {At(50.0, 5.0), At(50.0, 5.0)}, 10, 50);
    EXPECT_TRUE(BuildRouteCheckLegs(route, 0).empty()) << "coinciding waypoints";
    MakeRoute(route, {At(50.0, 5.0), At(50.1, 5.0)}, 10, 50);
    // Zeroed after MakeRoute, so the leg still carries its length of about 6 NM and the empty
    // result must come from the position.
    route.waypoints[1].lon = route.waypoints[1].lat = 0;
    EXPECT_TRUE(BuildRouteCheckLegs(route, 0).empty()) << "end waypoint at 0, 0";
    EXPECT_TRUE(BuildRouteCheckLegs(route, -1).empty());
    MakeRoute(route, {At(50.0, 5.0)}, 10, 50);
    EXPECT_TRUE(BuildRouteCheckLegs(route, 0).empty()) << "one waypoint";
}

TEST(RouteCheckLegs, LegAcrossTheDateLineKeepsItsCorridorNarrow)
{
    core::R_typ& route = Scratch();
    // The short way is 0.2 degrees of longitude, about 11.8 NM at latitude 10, which fits in one
    // piece. Taken the long way round, the leg would be over 21,000 NM and fall into about a
    // thousand pieces.
    MakeRoute(route, {At(10.0, 179.9), At(10.0, -179.9)}, 10, 50);
    const std::vector<chartview::TRouteCheckLeg> pieces = BuildRouteCheckLegs(route, 0);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(RhumbNm(pieces[0].points[0], pieces[0].points[3]), route.waypoints[0].legDistance, 0.05);
    EXPECT_LT(route.waypoints[0].legDistance, 13.0);
}

// The main window as the starter sees it, without a chart view.
struct Window final : WindowForRouteCheck {
    // With no view to work on, the tests report the end of a check themselves through
    // MarkFinished.
    chartview::MapView* MainView() const override { return nullptr; }
    void ShowCheckPanel(const std::string& text) override { log.push_back("show " + text); }
    void HideCheckPanel() override { log.push_back("hide"); }
    void ListRouteCheckResults(int route) override
    {
        // Records which route is active at the moment of the call, so a switch made just for the
        // listing shows up even though it is undone afterwards.
        log.push_back("list " + std::to_string(route) + (core::ActiveRoute == &core::SecondaryRoute ? " active 2" : " active 1"));
    }
    void RequestRepaint() override { log.push_back("repaint"); }
    void RegenerateShownRouteReport() override { log.push_back("report"); }
    bool RoutesLoadedForward() const override { return forward; }
    // Calls in the order they came. Most tests compare the whole list, so an extra, missing or
    // misplaced call fails them.
    std::vector<std::string> log;
    bool forward = true;
};

struct RouteChecks : ::testing::Test {
    void SetUp() override
    {
        MakeRoute(core::PrimaryRoute, {At(50.0, 5.0), At(50.2, 5.0)}, 10, 50);
        MakeRoute(core::SecondaryRoute, {At(51.0, 5.0), At(51.2, 5.0)}, 10, 50);
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void TearDown() override
    {
        // The routes are globals that outlive the fixture; left filled, they would leak into later
        // tests in the same process.
        core::PrimaryRoute = {};
        core::SecondaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    Window window;
    // Must stay below window: members are built in declaration order, and the starter is handed
    // the window.
    RouteCheckStarter starter{window};
};

TEST_F(RouteChecks, SecondCheckWaitsForTheFirstAndStartsWhenItEnds)
{
    // StartRouteCheck takes no argument and goes by the active route. Countdown(false) asks about
    // route 1, Countdown(true) about route 2.
    starter.StartRouteCheck();
    EXPECT_EQ(starter.Countdown(false), RouteCheckStarter::kCheckSeconds);
    core::ActiveRoute = &core::SecondaryRoute;
    starter.StartRouteCheck();
    EXPECT_EQ(starter.Countdown(true), RouteCheckStarter::kCheckPending);
    // The route report is made again as a check starts, not for a check that waits.
    EXPECT_EQ(window.log, (std::vector<std::string>{"report", "show Checking route 1"}));

    starter.OnceASecond();
    EXPECT_EQ(starter.Countdown(false), RouteCheckStarter::kCheckSeconds - 1);
    window.log.clear();
    starter.MarkFinished();
    starter.OnceASecond();
    // Route 1 is listed with itself active although route 2 was active before the tick. Its panel
    // is hidden and the chart repainted before the waiting check reports and shows its own.
    const std::vector<std::string> expected{"list 1 active 1", "hide", "repaint", "report", "show Checking route 2"};
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(starter.Countdown(false), 0);
    EXPECT_EQ(starter.Countdown(true), RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute) << "the active route is restored";

    // The secondary route's end lists route 2 with it active, then restores the active route.
    core::ActiveRoute = &core::PrimaryRoute;
    window.log.clear();
    starter.MarkFinished();
    starter.OnceASecond();
    EXPECT_EQ(window.log.front(), "list 2 active 2");
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
}

// A route turned round while its check ran is checked again; the check that waited waits on.
TEST_F(RouteChecks, ACheckOfARouteTurnedRoundMeanwhileStartsAgain)
{
    starter.StartRouteCheck();
    core::ActiveRoute = &core::SecondaryRoute;
    starter.StartRouteCheck();
    core::ActiveRoute = &core::PrimaryRoute;
    window.forward = false;
    window.log.clear();
    starter.MarkFinished();
    starter.OnceASecond();
    // Unlike a normal end there is no repaint, and route 1 starts again with its full time ahead
    // of the waiting route 2.
    EXPECT_EQ(window.log, (std::vector<std::string>{"list 1 active 1", "hide", "report", "show Checking route 1"}));
    EXPECT_EQ(starter.Countdown(false), RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(starter.Countdown(true), RouteCheckStarter::kCheckPending);

    window.log.clear();
    starter.MarkFinished();
    starter.OnceASecond();
    // The direction has not changed since the restart, so this end counts and route 2 gets its
    // turn.
    EXPECT_EQ(window.log, (std::vector<std::string>{"list 1 active 1", "hide", "repaint", "report", "show Checking route 2"}));
}

TEST_F(RouteChecks, CheckThatNeverEndsHidesItsPanelAfterAMinute)
{
    starter.StartRouteCheck();
    // Runs one tick fewer than the limit, leaving one second on the countdown with the panel still
    // up; the next tick reaches 0 and hides it.
    for (int s = 1; s < RouteCheckStarter::kCheckSeconds; ++s) starter.OnceASecond();
    EXPECT_EQ(window.log.back(), "show Checking route 1");
    starter.OnceASecond();
    EXPECT_EQ(window.log.back(), "hide");
    EXPECT_EQ(starter.Countdown(false), 0);
}

TEST_F(RouteChecks, RouteWithoutIdIsNotChecked)
{
    // Id 0 stands for no route: not even the report is made again.
    core::PrimaryRoute.routeId = 0;
    starter.StartRouteCheck();
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(starter.Countdown(false), 0);
}

TEST_F(RouteChecks, BothRoutesAreCheckedInTurnAndTheActiveRouteStays)
{
    // Route 1 goes first even with route 2 active, so the order does not follow the active route.
    core::ActiveRoute = &core::SecondaryRoute;
    starter.CheckBothRoutes();
    EXPECT_EQ(starter.Countdown(false), RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(starter.Countdown(true), RouteCheckStarter::kCheckPending);
    EXPECT_EQ(window.log, (std::vector<std::string>{"report", "show Checking route 1"}));
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute);

    // Without a primary route only the secondary one is checked.
    starter.MarkFinished();
    starter.OnceASecond();
    // The first end let route 2 start; this one ends it too, so nothing runs or waits when both
    // are requested again.
    starter.MarkFinished();
    starter.OnceASecond();
    core::PrimaryRoute.routeId = 0;
    window.log.clear();
    starter.CheckBothRoutes();
    EXPECT_EQ(starter.Countdown(false), 0);
    EXPECT_EQ(starter.Countdown(true), RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(window.log, (std::vector<std::string>{"report", "show Checking route 2"}));
}

}  // namespace
}  // namespace korvan::overlay
