// Clicks on stored and monitored routes: a stored route picked for editing, the check panel's
// stretch picked end by end, and the monitor's next waypoint.

#include <gtest/gtest.h>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/test/FakeStoreForClicks.h"
#include "chartmanager/clicks/test/FakeWindowForClicks.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartmanager::clicks {
namespace {

// Short names that keep the table rows below readable; both are markers for an end that is not a
// waypoint, so they stand where a waypoint index otherwise would.
constexpr int32_t kShip = kCheckEndOwnShip;
constexpr int32_t kNone = kCheckEndNone;

// One pick on a given stretch. The expected result holds only together with kNext and kTo below,
// because the rules compare the pick with both; changing either constant means working out the
// rows again.
struct PickRow {
    const char* rule;
    CheckRangeEnds before;
    int32_t pick;
    CheckRangeEnds after;
};

// The monitor's next waypoint is 4, the ship heads for waypoint 3.
constexpr int32_t kNext = 4, kTo = 3;

// Runs the pick rule as a plain function, without view or window. A stretch is written as {from,
// to}, and a result of {} is the empty stretch.
TEST(CheckRange, EachPickMovesOneEndAsTheRulesSay)
{
    // The rows for a pick inside the stretch turn on distance. In {5, 9} a pick of 6 is 1 from the
    // from end and 3 from the to end, so the from end moves to 6. A pick of 7 is 2 from both: the
    // to end moves, giving {5, 7}. With {4, 8} and a pick of 6 the tie goes the other way, because
    // the from end 4 is the next waypoint, and the result is {6, 8}.
    const PickRow rows[] = {
        {"first pick: from the next waypoint to it", {kNone, kNone}, 7, {kNext, 7}},
        {"first pick behind the next waypoint runs forward", {kNone, kNone}, 2, {2, kNext}},
        {"first pick on the next waypoint clears", {kNone, kNone}, kNext, {}},
        {"no to end: the pick is the to end", {5, kNone}, 9, {5, 9}},
        {"to end on the next waypoint: replaced", {7, kNext}, 9, {7, 9}},
        {"own ship with the to end behind the ship: from own ship", {5, 2}, kShip, {kShip, 5}},
        {"own ship picked again clears", {kShip, 6}, kShip, {}},
        {"own ship as the new from end", {5, 8}, kShip, {kShip, 8}},
        {"from own ship: picking the to end clears", {kShip, 8}, 8, {}},
        {"from own ship: a later waypoint is the to end", {kShip, 8}, 10, {kShip, 10}},
        {"from own ship: a waypoint behind becomes from, ship the to end", {kShip, 8}, 1, {1, kShip}},
        {"to own ship: picking the from end clears", {1, kShip}, 1, {}},
        {"to own ship: a waypoint ahead runs from own ship", {1, kShip}, 6, {kShip, 6}},
        {"to own ship: a waypoint behind is the from end", {1, kShip}, 2, {2, kShip}},
        {"beyond the to end widens", {5, 8}, 12, {5, 12}},
        {"before the from end widens", {5, 8}, 3, {3, 8}},
        {"the same end again clears", {5, 8}, 5, {}},
        {"between, nearer the from end", {5, 9}, 6, {6, 9}},
        {"between, nearer the to end", {5, 9}, 8, {5, 8}},
        {"between, halfway, the from end is not the next waypoint", {5, 9}, 7, {5, 7}},
        {"between, halfway, the from end is the next waypoint", {kNext, 8}, 6, {6, 8}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the rule text
    // tells which row it was.
    for (const PickRow& row : rows)
        EXPECT_EQ(PickCheckRangeEnd(row.before, row.pick, kNext, kTo), row.after) << row.rule;
}

// The dispatcher with the fake window and store on a chart view without charts.
class ClicksOnAView : public ::testing::Test {
protected:
    // The pointers are wired in the body because window is constructed before clicks, so the
    // address of clicks can only be handed over once all members exist.
    ClicksOnAView()
    {
        harness.start(nullptr, ce::geo::toGeoPoint(-76.4, 38.9), FixedScales[5]);
        window.view = &harness.view;
        window.clicks = &clicks;
    }
    // Sends only the mouse-down, as if from the chart box. The tests read the outcome right after
    // it, so what they check has to happen on the press and not on a release.
    void Press(MouseButton button, QPoint at) { clicks.MapBoxMouseDown(ClickSender::ChartBox, button, at.x(), at.y()); }

    chartview::test::ViewHarness harness{QSize(800, 600)};
    test::FakeWindowForClicks window;
    test::FakeStoreForClicks store;
    // Declared last because its constructor takes window and store; members are built in
    // declaration order and destroyed in reverse, so both exist for as long as the dispatcher
    // does.
    ChartClicks clicks{window, store};
};

// Puts a four-waypoint route into the global PrimaryRoute, with the ship heading for waypoint 1
// and waypoint 2 as the next. The waypoints start as pixels and are turned into positions through
// the view, so a test can click on them by the same pixel numbers.
class MonitoredRouteClicksTest : public ClicksOnAView {
protected:
    MonitoredRouteClicksTest()
    {
        window.monitoring = true;
        window.monitorTo = 1;
        window.monitorNext = 2;
        saved_ = core::PrimaryRoute;
        // Emptying the route first resets count, so the loop below fills it from index 0 and the
        // indices match waypoints_.
        core::PrimaryRoute = core::R_typ{};
        for (QPoint at : waypoints_) {
            ce::GeoPoint p{};
            // A fatal ASSERT cannot be used in a constructor, so a failed conversion is recorded
            // here and the set-up carries on.
            EXPECT_TRUE(harness.view.ScreenToGeo(at, p));
            core::WP_typ& wp = core::PrimaryRoute.waypoints[core::PrimaryRoute.count++];
            wp.lon = p.lon;
            wp.lat = p.lat;
        }
    }
    // Restoring in the destructor also covers a test body that stops early at an ASSERT, so later
    // tests in the same process find the global route as it was.
    ~MonitoredRouteClicksTest() override { core::PrimaryRoute = saved_; }

    // The points lie on one straight line, each 100 px right of and 50 px below the last. The
    // middle of a leg is therefore easy to name: (250, 175) is halfway between waypoints 1 and 2.
    const QPoint waypoints_[4] = {{100, 100}, {200, 150}, {300, 200}, {400, 250}};
    core::R_typ saved_;
};

TEST_F(MonitoredRouteClicksTest, RightClicksPickTheCheckStretchFromOwnShipAndWaypoints)
{
    window.ownShipScreen = QPoint(150, 400);
    const double scale = harness.view.GetScale();
    // The click is 8 px right of the waypoint and 9 px below it, about 12 px in a straight line,
    // so the 10 px reach has to be counted per axis for this to hit.
    Press(MouseButton::Right, {308, 209});  // waypoint 2, within 10 px
    EXPECT_EQ(window.checkRange, CheckRangeEnds{}) << "the first pick on the next waypoint makes an empty stretch";
    // The stretch is still empty after the click before, so this counts as a first pick again and
    // runs from the next waypoint, 2, to the pick, 3.
    Press(MouseButton::Right, {400, 250});  // waypoint 3
    EXPECT_EQ(window.checkRange, (CheckRangeEnds{2, 3})) << "from the pick to the next waypoint, run forward";
    Press(MouseButton::Right, {155, 395});  // own ship
    EXPECT_EQ(window.checkRange, (CheckRangeEnds{kShip, 3}));
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), scale) << "a pick does not zoom";

    // Off the route the chain goes on: the chart zooms out.
    Press(MouseButton::Right, {600, 500});
    // The click off the route must leave the stretch alone while still reaching the zoom, so both
    // are checked after the same press.
    EXPECT_EQ(window.checkRange, (CheckRangeEnds{kShip, 3}));
    EXPECT_NE(harness.view.GetScale(), scale);
}

TEST_F(MonitoredRouteClicksTest, ALeftClickOnAWaypointAheadMakesItTheNextWaypoint)
{
    const double scale = harness.view.GetScale();
    // The click is 5 px off waypoint 3 on both axes. The unchanged scale further down shows that
    // neither this hit nor the one on waypoint 0 goes on to zoom.
    Press(MouseButton::Left, {395, 255});
    EXPECT_EQ(window.monitorNext, 3);
    Press(MouseButton::Left, {100, 100});  // behind the ship's to waypoint: taken, not chosen
    EXPECT_EQ(window.monitorNext, 3);
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), scale);

    window.monitoring = false;  // without monitoring the click zooms in
    // The same pixel as the first click, so the monitoring flag is the only thing that turns a
    // choice of waypoint into a zoom.
    Press(MouseButton::Left, {395, 255});
    EXPECT_NE(harness.view.GetScale(), scale);
}

TEST_F(MonitoredRouteClicksTest, WhileTheMonitorWaitsForItsStartAClickOnALegJoinsTheRouteThereFromOwnShip)
{
    window.startPick = true;
    window.ownShipScreen = QPoint(150, 400);
    // Own ship is given twice, as a pixel and as a position. Deriving one from the other keeps
    // them the same place, and the ASSERT stops the test if there is no position to compare the
    // new route with.
    ASSERT_TRUE(harness.view.ScreenToGeo(*window.ownShipScreen, window.ownShip));
    // This has to be a copy, since the click rewrites PrimaryRoute in place; the reference taken
    // further down sees the new route instead.
    const core::R_typ before = core::PrimaryRoute;
    const double scale = harness.view.GetScale();
    Press(MouseButton::Left, {250, 175});  // on the leg from waypoint 1 to waypoint 2
    EXPECT_TRUE(window.Was("monitored route restarted"));
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), scale);
    const core::R_typ& route = core::PrimaryRoute;
    // Waypoints 0 and 1 go, own ship and the click come in: 4 - 2 + 2 = 4. Old waypoints 2 and 3
    // therefore keep their indices, which is why the loop below compares equal k on both sides.
    ASSERT_EQ(route.count, 4);
    EXPECT_EQ(route.waypoints[0].lon, window.ownShip.lon);
    EXPECT_EQ(route.waypoints[0].lat, window.ownShip.lat);
    EXPECT_EQ(route.waypoints[1].lon, clicks.State.CursorGeo.lon) << "the click is the new first waypoint";
    EXPECT_EQ(QPoint(route.waypoints[1].screenX, route.waypoints[1].screenY), QPoint(250, 175));
    for (int k = 2; k < 4; ++k) EXPECT_EQ(route.waypoints[k].lon, before.waypoints[k].lon) << k;
    // The legs from own ship and from the click, as rhumb lines.
    for (int leg = 0; leg < 2; ++leg) {
        double distance = 0, course = 0;
        ce::geo::RL_InvPosComputation({route.waypoints[leg].lon, route.waypoints[leg].lat},
                                      {route.waypoints[leg + 1].lon, route.waypoints[leg + 1].lat}, &distance, &course);
        EXPECT_NEAR(route.waypoints[leg].legDistance, distance, 1e-9) << leg;
        // The computed course is in radians and is brought into the stored form, degrees without
        // negative values: -0.5 rad is about -28.65 degrees and is compared as 331.35.
        EXPECT_NEAR(route.waypoints[leg].legCourse, ce::geo::rad2deg(course) < 0 ? ce::geo::rad2deg(course) + 360 : ce::geo::rad2deg(course), 1e-6) << leg;
    }
    EXPECT_EQ(route.waypoints[2].legDistance, before.waypoints[2].legDistance) << "later legs keep their values";
}

TEST_F(MonitoredRouteClicksTest, WhileTheMonitorWaitsForItsStartAClickOnAWaypointDropsTheWaypointsBeforeIt)
{
    window.startPick = true;
    window.ownShipScreen = QPoint(150, 400);
    ASSERT_TRUE(harness.view.ScreenToGeo(*window.ownShipScreen, window.ownShip));
    const core::R_typ before = core::PrimaryRoute;
    Press(MouseButton::Left, {305, 195});  // waypoint 2
    // Waypoints 0 and 1 are dropped and own ship is put in front: 4 - 2 + 1 = 3. No click point is
    // added here, unlike on a leg, so old waypoint 2 moves to index 1 and old waypoint 3 to index
    // 2.
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].lon, before.waypoints[2].lon);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lon, before.waypoints[3].lon);
    EXPECT_GT(core::PrimaryRoute.waypoints[0].legDistance, 0.0);

    // Off the route nothing is picked and the chain goes on (the chart zooms in).
    const double scale = harness.view.GetScale();
    // The first click has already logged the restart; without clearing the log, the check below
    // would find that earlier entry.
    window.calls.clear();
    Press(MouseButton::Left, {600, 500});
    EXPECT_FALSE(window.Was("monitored route restarted"));
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_NE(harness.view.GetScale(), scale);
}

TEST(StartRouteAtOwnShip, TheFirstWaypointFollowsOwnShipAndImpossibleStartsChangeNothing)
{
    core::R_typ route;
    // Longitudes 1000, 2000 and 3000 serve as name tags, so the checks below can tell which
    // waypoint landed where.
    for (int i = 0; i < 3; ++i) route.waypoints[route.count++].lon = 1000 * (i + 1);
    const ce::GeoPoint own{-500, 10}, click{1500, 0};
    core::R_typ r = route;
    // Index 0 with a waypoint hit drops nothing, so this is the case in which the route grows,
    // from 3 to 4.
    ASSERT_TRUE(StartRouteAtOwnShip(r, 0, true, own, {}, click, {}));
    EXPECT_EQ(r.count, 4) << "own ship is put before the first waypoint";
    EXPECT_EQ(r.waypoints[0].lon, -500);
    EXPECT_EQ(r.waypoints[1].lon, 1000);
    EXPECT_EQ(r.waypoints[3].lon, 3000);

    // The valid waypoint indices are 0 to 2. Index 2 is still refused for a leg hit, because leg 2
    // would need a waypoint 3 to end at.
    const struct {
        int32_t index;
        bool waypoint;
        const char* why;
    } refused[] = {{-1, true, "before the route"}, {3, true, "beyond the last waypoint"}, {2, false, "no leg after the last waypoint"}};
    for (const auto& c : refused) {
        // A fresh copy for each case, so a change made by one refused start cannot hide in or
        // spoil the next.
        r = route;
        EXPECT_FALSE(StartRouteAtOwnShip(r, c.index, c.waypoint, own, {}, click, {})) << c.why;
        EXPECT_EQ(r.count, 3) << c.why;
        EXPECT_EQ(r.waypoints[0].lon, 1000) << c.why;
    }
    core::R_typ full;
    // Only the count matters here: nothing is dropped at index 0, so own ship would take the route
    // to kRouteMaxWaypoints + 1.
    full.count = core::kRouteMaxWaypoints;
    EXPECT_FALSE(StartRouteAtOwnShip(full, 0, true, own, {}, click, {})) << "a full route cannot take own ship";
}

// The check panel's stretch picked while the monitor waited for its start measures the same
// waypoints after the route is made to start at own ship, or none when one of them is gone.
TEST(CheckRangeAfterStartAtOwnShip, EachEndFollowsItsWaypointAndALostEndClearsTheStretch)
{
    // A kept waypoint k moves to k - index + 1, as own ship takes place 0: with waypoint 2 picked,
    // 4 becomes 3. On a waypoint hit, ends below index are lost; on a leg hit the end at index is
    // lost too, since the click takes its place. One lost end empties the whole stretch, even when
    // the other is own ship.
    const struct {
        const char* why;
        CheckRangeEnds before;
        int32_t index;
        bool waypointHit;
        CheckRangeEnds after;
    } rows[] = {
        {"waypoint 2 picked: 2..4 become 1..3", {2, 4}, 2, true, {1, 3}},
        {"waypoint 2 picked: own ship stays own ship", {kShip, 5}, 2, true, {kShip, 4}},
        {"leg 2 picked: the waypoints after the click move up", {3, 4}, 2, false, {2, 3}},
        {"leg 2 picked: the click replaces waypoint 2", {2, 4}, 2, false, {}},
        {"waypoint 3 picked: waypoint 1 is dropped", {1, kShip}, 3, true, {}},
        {"waypoint 0 picked: own ship comes first", {0, 2}, 0, true, {1, 3}},
        {"no stretch stays none", {}, 2, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(CheckRangeAfterStartAtOwnShip(row.before, row.index, row.waypointHit), row.after);
    }
}

// Stores one route, id 41, and arms route selection with the edit tool on, the state in which a
// click on the chart may take a stored route.
class RoutePickClicksTest : public ClicksOnAView {
protected:
    RoutePickClicksTest()
    {
        store.objects.push_back({kStoredRoute, 41, 1, {{100, 100}, {200, 150}, {300, 200}}});
        clicks.State.ObjectSelectKind = kSelectRoute;
        clicks.State.EditToolActive = true;
    }
};

TEST_F(RoutePickClicksTest, ALeftClickTakesTheRouteForwardAndARightClickReversed)
{
    Press(MouseButton::Left, {205, 148});
    ASSERT_EQ(window.taken.size(), 1u);
    EXPECT_EQ(window.taken[0], (std::pair<int32_t, bool>{41, true}));
    EXPECT_TRUE(clicks.State.RouteForward);
    EXPECT_FALSE(clicks.State.EditToolActive);
    EXPECT_TRUE(window.warnings.empty()) << "a whole numbering is not reported";

    // The first click switched the edit tool off, yet this one still takes the route, so the pick
    // depends on the selection kind and not on that flag.
    Press(MouseButton::Right, {300, 200});
    ASSERT_EQ(window.taken.size(), 2u);
    EXPECT_EQ(window.taken[1], (std::pair<int32_t, bool>{41, false}));
    EXPECT_FALSE(clicks.State.RouteForward);
    EXPECT_EQ(store.repairedRoutes, (std::vector<int32_t>{41, 41})) << "the numbering is repaired on every pick";
}

TEST_F(RoutePickClicksTest, ARepairedNumberingIsReportedWithTheFirstRepairedWaypoint)
{
    // The fake store's answer is the number of the first repaired waypoint, and it appears
    // unchanged in the warning text.
    store.repairAnswer = 3;
    Press(MouseButton::Left, {100, 100});
    EXPECT_EQ(window.warnings, (std::vector<std::string>{"Warning !: WP 3 is repaired. Check route onward from this wp!"}));
}

TEST_F(RoutePickClicksTest, WhileTheListOffersTheRoutesTheChartDoesNotPick)
{
    window.pickOnChart = false;
    Press(MouseButton::Left, {205, 148});
    Press(MouseButton::Right, {205, 148});
    EXPECT_TRUE(window.taken.empty());
    EXPECT_EQ(clicks.State.ObjectSelectKind, kSelectRoute) << "a right click does not end the pick";
    // With the route delete tool a right click finishes the route tool.
    clicks.State.ObjectDeleteMode = kDeleteRoutes;
    // Well away from the stored route, so the finish comes from the delete mode and the right
    // button, not from hitting something.
    Press(MouseButton::Right, {600, 500});
    EXPECT_TRUE(window.Was("finish route"));
}

TEST_F(RoutePickClicksTest, AClickBesideEveryRouteTakesNone)
{
    Press(MouseButton::Left, {600, 500});
    EXPECT_TRUE(window.taken.empty());
    EXPECT_TRUE(store.repairedRoutes.empty());
}

TEST_F(RoutePickClicksTest, APastTrackBecomesARouteOnlyWhileAllowedAndNoRouteIsInHand)
{
    // The setting and the worked route are global, so both are copied here and written back at the
    // end of the test.
    const uint8_t allowed = core::SettingsBlock.track2route;
    const core::R_typ inHand = WorkedRoute();
    store.objects.push_back({kStoredTrack, 77, 1, {{400, 300}, {500, 320}}});
    store.conversionAnswer = 90001;
    WorkedRoute().routeId = 0;

    // No route is in hand at this point, so the setting alone blocks the conversion. The next
    // block allows it in the settings and sets a route id instead, which tests the other condition
    // by itself.
    core::SettingsBlock.track2route = 0;
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(store.convertedTracks.empty()) << "the past tracks window does not allow it";
    EXPECT_TRUE(window.taken.empty());

    core::SettingsBlock.track2route = 1;
    WorkedRoute().routeId = 41;
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(store.convertedTracks.empty()) << "a route is in hand";
    WorkedRoute().routeId = 0;
    Press(MouseButton::Left, {205, 148});
    EXPECT_TRUE(store.convertedTracks.empty()) << "a route under the pointer is taken before any track";
    ASSERT_EQ(window.taken.size(), 1u);

    Press(MouseButton::Left, {400, 300});
    EXPECT_EQ(store.convertedTracks, (std::vector<int32_t>{77}));
    ASSERT_EQ(window.taken.size(), 2u);
    // The id taken is the store's answer for the new route, not the track's own 77.
    EXPECT_EQ(window.taken[1], (std::pair<int32_t, bool>{90001, true})) << "the new route is taken as it was stored";

    // An answer of 0 means no route was stored. The attempt still enters convertedTracks, which is
    // why the last check expects 2 entries there while taken stays at 2.
    store.conversionAnswer = 0;
    Press(MouseButton::Left, {500, 320});
    EXPECT_EQ(window.taken.size(), 2u) << "a route the store could not take is not taken";
    Press(MouseButton::Left, {700, 700});
    EXPECT_EQ(store.convertedTracks.size(), 2u) << "no track under the pointer";

    core::SettingsBlock.track2route = allowed;
    WorkedRoute() = inHand;
}

}  // namespace
}  // namespace korvan::chartmanager::clicks
