// The chart click dispatcher on a chart view without charts: the entry's guards, the zoom rows,
// the bearing tool, route drawing and editing, the pick report and the overview's steps.

#include "chartmanager/clicks/ChartClicks.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/test/FakeStoreForClicks.h"
#include "chartmanager/clicks/test/FakeWindowForClicks.h"
#include "chartview/test/ViewFixture.h"
#include "core/helpers/Geometry.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartmanager::clicks {
namespace {

using test::FakeStoreForClicks;
using test::FakeWindowForClicks;

class ChartClicksTest : public ::testing::Test {
protected:
    ChartClicksTest()
    {
        harness.start(nullptr, ce::geo::toGeoPoint(-76.4, 38.9), FixedScales[5]);
        window.view = &harness.view;
        window.clicks = &clicks;
        core::RouteScratch = core::R_typ{};
        core::ActiveRoute = &core::RouteScratch;
    }
    ~ChartClicksTest() override
    {
        core::ActiveRoute = &core::PrimaryRoute;
        if (savedPrimary_) core::PrimaryRoute = *savedPrimary_;
    }

    // A press on the chart box at a pixel, as the window hands it over.
    void Press(MouseButton button, QPoint at, ClickSender sender = ClickSender::ChartBox)
    {
        clicks.MapBoxMouseDown(sender, button, at.x(), at.y());
    }
    ce::GeoPoint GeoAt(QPoint at)
    {
        ce::GeoPoint p{};
        EXPECT_TRUE(harness.view.ScreenToGeo(at, p));
        return p;
    }
    // `r`, stored as `id`, edited with its waypoints on these pixels.
    void Edited(core::R_typ& r, int32_t id, const std::vector<QPoint>& pixels)
    {
        r.state = kRouteEditing;
        r.routeId = id;
        r.count = int32_t(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const ce::GeoPoint g = GeoAt(pixels[i]);
            r.waypoints[i].lon = g.lon;
            r.waypoints[i].lat = g.lat;
            r.waypoints[i].screenX = pixels[i].x();
            r.waypoints[i].screenY = pixels[i].y();
        }
    }
    void EditedRoute(int32_t id, const std::vector<QPoint>& pixels) { Edited(route, id, pixels); }
    // The primary route, stored as route 12, edited with its waypoints on these pixels; the
    // fixture gives the program's primary route back afterwards.
    core::R_typ& EditedPrimaryRoute(const std::vector<QPoint>& pixels)
    {
        if (!savedPrimary_) savedPrimary_ = std::make_unique<core::R_typ>(core::PrimaryRoute);
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        Edited(core::PrimaryRoute, 12, pixels);
        return core::PrimaryRoute;
    }

    chartview::test::ViewHarness harness{QSize(800, 600)};
    FakeWindowForClicks window;
    FakeStoreForClicks store;
    ChartClicks clicks{window, store};
    core::R_typ& route = core::RouteScratch;

private:
    std::unique_ptr<core::R_typ> savedPrimary_;
};

// The mouse move finds the monitored route's waypoint under the pointer (the last within 20
// pixels, below step 13) and the first leg label (below step 14); a hovered waypoint repaints
// the overlay on every move, a label once.
TEST_F(ChartClicksTest, TheMouseMoveFindsTheMonitoredWaypointAndTheLegLabelUnderThePointer)
{
    const core::R_typ saved = core::PrimaryRoute;
    core::PrimaryRoute = core::R_typ{};
    core::PrimaryRoute.state = kRouteSelected;
    core::PrimaryRoute.count = 3;
    const QPoint waypoints[] = {{100, 100}, {300, 300}, {310, 305}};
    for (int i = 0; i < 3; ++i) {
        core::PrimaryRoute.waypoints[i].screenX = waypoints[i].x();
        core::PrimaryRoute.waypoints[i].screenY = waypoints[i].y();
    }
    window.labelPoints = {{500, 200}, {510, 205}};
    struct Case {
        QPoint pointer;
        int32_t step;
        int32_t waypoint, label;
    };
    for (const Case c : {Case{{305, 300}, 5, 2, -1}, Case{{119, 119}, 5, 0, -1}, Case{{120, 100}, 5, -1, -1},
                         Case{{305, 300}, 13, -1, -1}, Case{{505, 200}, 13, -1, 0}, Case{{505, 200}, 14, -1, -1}}) {
        window.step = c.step;
        clicks.MapBoxMouseMove(c.pointer.x(), c.pointer.y());
        EXPECT_EQ(clicks.State.HoveredRouteWaypoint, c.waypoint) << c.pointer.x() << "," << c.pointer.y() << " step " << c.step;
        EXPECT_EQ(clicks.State.HoveredInfoLabel, c.label) << c.pointer.x() << "," << c.pointer.y() << " step " << c.step;
        clicks.MapBoxMouseMove(0, 0);  // away, so the next case is a move
    }

    window.step = 5;
    window.overlayPaints = 0;
    clicks.MapBoxMouseMove(300, 301);
    clicks.MapBoxMouseMove(301, 302);
    EXPECT_EQ(window.overlayPaints, 2) << "a hovered waypoint repaints on every move";
    clicks.MapBoxMouseMove(500, 201);
    clicks.MapBoxMouseMove(501, 202);
    EXPECT_EQ(window.overlayPaints, 4) << "a hovered label repaints on every move";
    clicks.MapBoxMouseMove(700, 500);
    EXPECT_EQ(window.overlayPaints, 5) << "the waypoint's repaint still pending";
    clicks.MapBoxMouseMove(701, 501);
    EXPECT_EQ(window.overlayPaints, 5) << "nothing hovered, nothing pending";
    core::PrimaryRoute.state = 0;
    clicks.MapBoxMouseMove(305, 300);
    EXPECT_EQ(clicks.State.HoveredRouteWaypoint, -1) << "a route not monitored is not hovered";
    core::PrimaryRoute = saved;
}

// A window's mark in hand (a bearing being re-anchored, the docking window's anchor being
// moved) follows the pointer: every move repaints the overlay, and none once it is put down.
TEST_F(ChartClicksTest, AWindowsMarkInHandRepaintsTheOverlayOnEveryMove)
{
    window.step = 5;
    window.overlayPaints = 0;
    window.pointerMarkFollows = true;
    for (const QPoint at : {QPoint(600, 400), QPoint(601, 402), QPoint(640, 420)}) clicks.MapBoxMouseMove(at.x(), at.y());
    EXPECT_EQ(window.overlayPaints, 3);
    window.pointerMarkFollows = false;
    clicks.MapBoxMouseMove(650, 430);
    EXPECT_EQ(window.overlayPaints, 3) << "the mark put down, nothing hovered";
}

// A tide or stream station under the pointer (below step 14) gets its texts with one overlay
// repaint, and loses them with one more when the pointer leaves it.
TEST_F(ChartClicksTest, ATideStationUnderThePointerRepaintsItsTextsOnAndOffOnce)
{
    window.step = 5;
    window.tideStationAt = QPoint(400, 400);
    window.overlayPaints = 0;
    struct Case {
        QPoint pointer;
        int32_t step;
        bool asked;
        int paints;
        const char* what;
    };
    for (const Case c : {Case{{400, 400}, 5, true, 1, "onto the station"}, Case{{450, 450}, 5, true, 2, "off it: texts go"},
                         Case{{451, 451}, 5, true, 2, "elsewhere: nothing to repaint"},
                         Case{{400, 400}, kHoverBelowStep, false, 2, "at step 14 no station is hovered"}}) {
        window.step = c.step;
        clicks.MapBoxMouseMove(c.pointer.x(), c.pointer.y());
        EXPECT_EQ(window.tideHoverAskedAt.has_value(), c.asked) << c.what;
        if (c.asked) {
            EXPECT_EQ(*window.tideHoverAskedAt, c.pointer) << c.what;
        }
        EXPECT_EQ(window.overlayPaints, c.paints) << c.what;
    }
}

TEST_F(ChartClicksTest, AClickBeforeTheStartUpOrBeyondTheScreenDoesNothingAtAll)
{
    const ce::GeoPoint centre = harness.view.center();
    window.startupComplete = false;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) Press(b, {100, 100});
    window.startupComplete = true;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) clicks.MapBoxClick(ClickSender::ChartBox, b, 1281, 100);
    EXPECT_TRUE(window.calls.empty()) << "not even the acknowledge action";
    EXPECT_EQ(harness.view.center(), centre);
    EXPECT_EQ(window.step, 5);
    EXPECT_FALSE(clicks.State.CentreCursorPending);
}

TEST_F(ChartClicksTest, AMiddleClickWithAPendingAlertOnlyAcknowledges)
{
    const ce::GeoPoint centre = harness.view.center();
    window.acknowledgeActs = true;
    Press(MouseButton::Middle, {100, 100});
    EXPECT_TRUE(window.Was("acknowledge"));
    EXPECT_EQ(harness.view.center(), centre);
    EXPECT_FALSE(clicks.State.CentreCursorPending);
}

TEST_F(ChartClicksTest, WithThePanCursorShownEveryButtonOnlyPans)
{
    window.panCursor = true;
    window.down = {ToolButton::Bearing, ToolButton::Auto};
    for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
        const QPoint at(b == MouseButton::Left ? 700 : 100, 300);
        const ce::GeoPoint target = GeoAt(at);
        Press(b, at);
        EXPECT_EQ(harness.view.center(), target);
    }
    EXPECT_EQ(window.step, 5);
    EXPECT_FALSE(clicks.State.MeasureActive) << "the bearing tool never saw the click";
    EXPECT_FALSE(window.ToolDown(ToolButton::Auto));
    EXPECT_TRUE(clicks.State.CentreCursorPending);
}

// The docking window's reference point is the left chain's first row; the weather window's
// point graph belongs to the tail that only clicks no tool took reach.
TEST_F(ChartClicksTest, TheDockingPointComesFirstAndTheWeatherGraphOnlyAfterClicksNoToolTook)
{
    window.down = {ToolButton::Query};
    window.dockingTakes = true;
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(window.Was("docking point click"));
    EXPECT_EQ(window.caption, "") << "the query tool did not see the click";
    EXPECT_FALSE(window.Was("weather point graph"));

    window.dockingTakes = false;
    Press(MouseButton::Left, {400, 300});
    EXPECT_FALSE(window.caption.empty()) << "the pick report";
    EXPECT_FALSE(window.Was("weather point graph")) << "the query tool took the click";

    window.down = {};
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        window.calls.clear();
        Press(b, {400, 300});
        EXPECT_TRUE(window.Was("weather point graph")) << int(b);
    }
}

// A right click no tool took: the light selection first, then the manual update window, then the
// acknowledge action.
TEST_F(ChartClicksTest, ARightClickOnALightIsTheLightSelectionsBeforeTheManualUpdateWindows)
{
    window.lightTakes = true;
    window.manualUpdateTakes = true;
    Press(MouseButton::Right, {400, 300});
    EXPECT_TRUE(window.Was("light selection"));
    EXPECT_FALSE(window.Was("manual update right click"));
    window.lightTakes = false;
    window.calls.clear();
    Press(MouseButton::Right, {400, 300});
    EXPECT_TRUE(window.Was("manual update right click"));
    EXPECT_FALSE(window.Was("acknowledge"));
}

// The sorted object list follows a chart the middle button centred; a cancelled selection drops
// its pending refill.
TEST_F(ChartClicksTest, TheMiddleClickRefreshesTheSortedObjectListAndACancelledSelectionDropsIt)
{
    Press(MouseButton::Middle, {400, 300});
    EXPECT_TRUE(store.Was("refresh object list"));
    clicks.State.ObjectSelectKind = kSelectTrack;
    Press(MouseButton::Right, {400, 300});
    EXPECT_EQ(clicks.State.ObjectSelectKind, kSelectNone);
    EXPECT_TRUE(store.Was("drop object list refresh"));
}

TEST_F(ChartClicksTest, ARightClickOnAnEmptyChartZoomsOutOrSnapsToItsStep)
{
    struct Row {
        const char* legend;
        int32_t step;
        double scale;
        int32_t expectedStep;
        double expectedScale;
    };
    const Row rows[] = {
        {"at its step's scale: one step smaller", 10, 100000, 11, 150000},
        {"after a free zoom: back to its step's scale", 10, 90000, 10, 100000},
        {"at the smallest scale: only the common tail", kLastScaleStep, 100000, kLastScaleStep, 100000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        window.step = row.step;
        harness.view.SetScale(row.scale, 0);
        clicks.State.CentreCursorPending = false;
        Press(MouseButton::Right, {400, 300});
        EXPECT_EQ(window.step, row.expectedStep);
        EXPECT_DOUBLE_EQ(harness.view.GetScale(), row.expectedScale);
        EXPECT_TRUE(clicks.State.CentreCursorPending);
    }
}

TEST_F(ChartClicksTest, OnlyARealLeftClickOnAnEmptyChartZoomsIn)
{
    Press(MouseButton::Left, {400, 300}, ClickSender::None);
    EXPECT_EQ(window.step, 5) << "a synthetic click never zooms";
    EXPECT_TRUE(clicks.State.CentreCursorPending);
    const ce::GeoPoint clicked = GeoAt({600, 200});
    Press(MouseButton::Left, {600, 200});
    EXPECT_EQ(window.step, 4);
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), FixedScales[4]);
    EXPECT_EQ(harness.view.center(), clicked) << "the clicked position is centred";
}

TEST_F(ChartClicksTest, TheBearingToolMeasuresFromTheClickOrFromALightBesideIt)
{
    window.down = {ToolButton::Bearing};
    Press(MouseButton::Left, {300, 200});
    EXPECT_TRUE(clicks.State.MeasureActive);
    EXPECT_EQ(clicks.State.FirstPointGeo, GeoAt({300, 200}));
    EXPECT_EQ(window.hints, "Save|WP 2");
    EXPECT_TRUE(window.Was("true bearings")) << "a measurement starts in true bearings";

    TMapLightSector light;
    light.screen = QPoint(510, 290);
    light.position = GeoAt(light.screen);
    window.lights = {light};
    Press(MouseButton::Left, {500, 300});
    EXPECT_EQ(clicks.State.FirstPointGeo, light.position) << "a measurement started next to a light starts at the light";
    EXPECT_EQ(clicks.State.RubberBandOrigin, light.screen);

    window.ownShipScreen = QPoint(400, 300);
    Press(MouseButton::Left, {411, 289});
    EXPECT_FALSE(clicks.State.MeasureActive) << "a click on own ship ends the measurement";
    EXPECT_EQ(window.hints, "Save|Target");
    EXPECT_EQ(window.step, 5) << "the bearing tool's clicks never zoom";
}

// An end fixed by a right click before any measurement stays fixed when a measurement then
// starts: the origin is picked to the end already chosen.
TEST_F(ChartClicksTest, AnEndFixedBeforeTheMeasurementStaysFixedWhenItStarts)
{
    window.down = {ToolButton::Bearing};
    Press(MouseButton::Right, {500, 300});
    ASSERT_TRUE(clicks.State.BearingFixed);
    const ce::GeoPoint end = clicks.State.SecondPointGeo;
    Press(MouseButton::Left, {200, 200});
    EXPECT_TRUE(clicks.State.MeasureActive);
    EXPECT_TRUE(clicks.State.BearingFixed);
    EXPECT_EQ(clicks.State.SecondPointGeo, end);
}

// The middle click hands the bearing list the measurement (EBL/VRM 2), the radar cursor's bearing
// and range when the pointer is within 19 pixels of it, or own ship's bearing to the pointer.
TEST_F(ChartClicksTest, TheMiddleClickHandsTheBearingListTheRightKindOfBearing)
{
    window.down = {ToolButton::Bearing};
    window.radarCursorScreen = QPoint(400, 300);
    const struct {
        QPoint at;
        bool measuring;
        const char* call;
    } cases[] = {
        {{419, 281}, false, "bearing 4"},
        {{420, 300}, false, "bearing 1"},
        {{400, 300}, true, "bearing 2"},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        clicks.State.MeasureActive = c.measuring;
        Press(MouseButton::Middle, c.at);
        EXPECT_TRUE(window.Was(c.call)) << c.call;
    }
    window.radarCursorScreen.reset();
    window.calls.clear();
    clicks.State.MeasureActive = false;
    Press(MouseButton::Middle, {400, 300});
    EXPECT_TRUE(window.Was("bearing 1")) << "no radar cursor";
}

// With the bearing tool held for event marks, the middle click on the radar cursor of the
// calculation window's page still gives its line of position, and the chart stays put.
TEST_F(ChartClicksTest, AMiddleClickOnTheRadarCursorGivesALineOfPositionWhileTheBearingToolMarksEvents)
{
    window.down = {ToolButton::Bearing};
    clicks.State.EventMarkMode = true;
    window.lopFromRadar = true;
    Press(MouseButton::Middle, {400, 300});
    EXPECT_TRUE(window.Was("line of position from the radar cursor"));
    EXPECT_FALSE(window.Was("weather point graph")) << "the click stops there: no common tail";
}

TEST_F(ChartClicksTest, ARightClickDuringAMeasurementTurnsItIntoARouteWhenAsked)
{
    window.down = {ToolButton::Bearing};
    window.ownShipScreen = QPoint(100, 500);
    window.ownShip = GeoAt({100, 500});
    Press(MouseButton::Left, {300, 200});

    window.answerYes = false;
    Press(MouseButton::Right, {600, 250});
    EXPECT_EQ(route.count, 0) << "a No leaves the route alone";
    EXPECT_TRUE(window.ToolDown(ToolButton::Bearing));

    window.answerYes = true;
    Press(MouseButton::Right, {600, 260});
    ASSERT_EQ(route.count, 3);
    EXPECT_EQ(route.routeId, kRouteNotStored);
    const ce::GeoPoint expected[] = {window.ownShip, GeoAt({300, 200}), GeoAt({600, 260})};
    for (int i = 0; i < 3; ++i) EXPECT_EQ((ce::GeoPoint{route.waypoints[i].lon, route.waypoints[i].lat}), expected[i]) << i;
    double d = 0, b = 0;
    core::RhumbLineDistBrg(d, b, expected[1], expected[2]);
    EXPECT_DOUBLE_EQ(route.waypoints[1].legDistance, d);
    EXPECT_DOUBLE_EQ(route.waypoints[1].legCourse, b);
    EXPECT_TRUE(window.ToolDown(ToolButton::Route));
    EXPECT_FALSE(window.ToolDown(ToolButton::Bearing));
    EXPECT_TRUE(window.Was("route check"));
    EXPECT_FALSE(window.Was("drop library route")) << "a route other than the primary one";

    // The primary route from the route library is let go by the library.
    core::ActiveRoute = &core::PrimaryRoute;
    window.down = {ToolButton::Bearing};
    Press(MouseButton::Left, {300, 200});
    Press(MouseButton::Right, {600, 260});
    EXPECT_TRUE(window.Was("drop library route"));
    core::PrimaryRoute = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;

    // With the end on the measurement's origin the route has two waypoints.
    window.down = {ToolButton::Bearing};
    Press(MouseButton::Left, {300, 200});
    Press(MouseButton::Right, {300, 200});
    EXPECT_EQ(route.count, 2);
}

TEST_F(ChartClicksTest, ARightClickWithTheCompactBearingPanelMeasuresToTheCursor)
{
    window.down = {ToolButton::Bearing};
    window.compactPanel = true;
    Press(MouseButton::Left, {200, 200});
    EXPECT_EQ(window.hints, "Save|(kept)") << "the right button's hint stays while the compact panel shows";
    Press(MouseButton::Right, {500, 400});
    double d = 0, b = 0;
    core::RhumbLineDistBrg(d, b, GeoAt({200, 200}), GeoAt({500, 400}));
    EXPECT_DOUBLE_EQ(clicks.State.EblBearing, b);
    EXPECT_DOUBLE_EQ(clicks.State.VrmDistance, d);
    EXPECT_EQ(window.eblSpin, int32_t(b * 10.0));
    EXPECT_FALSE(window.Was("question"));
}

TEST_F(ChartClicksTest, RouteClicksAddPointsAndTheEditToolMovesAndDeletesThem)
{
    route.state = kRouteDrawing;
    clicks.State.EditToolActive = true;
    const QPoint points[] = {{100, 100}, {102, 103}, {200, 150}, {300, 120}};
    for (QPoint p : points) Press(MouseButton::Left, p);
    ASSERT_EQ(route.count, 3) << "a click within 4 px of the previous one adds nothing";
    EXPECT_EQ((ce::GeoPoint{route.waypoints[1].lon, route.waypoints[1].lat}), GeoAt({200, 150}));
    EXPECT_EQ((ce::GeoPoint{route.waypoints[2].lon, route.waypoints[2].lat}), GeoAt({300, 120}));
    EXPECT_GT(route.waypoints[0].legDistance, 0.0);
    EXPECT_EQ(window.step, 5);
    EXPECT_EQ(route.drawnScaleStep, 5) << "the route keeps the scale step it was drawn at";

    // The pointer between clicks carries the next point.
    clicks.MapBoxMouseMove(350, 300);
    EXPECT_EQ((ce::GeoPoint{route.waypoints[3].lon, route.waypoints[3].lat}), GeoAt({350, 300}));

    // A right click ends the drawing.
    Press(MouseButton::Right, {350, 300});
    EXPECT_TRUE(window.Was("finish route"));
    EXPECT_EQ(route.count, 3);

    // Editing: a click picks waypoint 2 up, the next puts it down; a right click deletes one.
    route.state = kRouteEditing;
    route.routeId = 77;
    clicks.State.EditToolActive = false;
    Press(MouseButton::Left, {209, 141});
    EXPECT_EQ(clicks.State.MovedWaypoint, 2);
    EXPECT_EQ(window.editorRows, std::vector<int>{1}) << "the route editor's row follows the waypoint in hand";
    EXPECT_TRUE(window.Was("focus position window"));
    window.step = 9;
    Press(MouseButton::Left, {250, 250});
    EXPECT_EQ(route.drawnScaleStep, 9) << "and the step a waypoint was last moved at";
    EXPECT_EQ(clicks.State.MovedWaypoint, -1);
    EXPECT_EQ((ce::GeoPoint{route.waypoints[1].lon, route.waypoints[1].lat}), GeoAt({250, 250}));
    EXPECT_EQ(window.rewritten, std::vector<int32_t>{2});
    Press(MouseButton::Right, {300, 120});
    EXPECT_EQ(window.deleted, std::vector<int32_t>{3});
    EXPECT_EQ(route.count, 2);
}

// The last waypoint in hand draws its rubber band from itself; while the route deviation panel
// and the route warning panel both show, the next click does not put the waypoint down.
TEST_F(ChartClicksTest, AWaypointInHandStaysPutWhileTheRouteWarningShowsBesideTheMonitor)
{
    EditedRoute(77, {{100, 100}, {200, 150}, {300, 120}});
    Press(MouseButton::Left, {301, 121});
    ASSERT_EQ(clicks.State.MovedWaypoint, 3);
    EXPECT_EQ(clicks.State.FirstPointGeo, GeoAt({300, 120}));

    window.routeWarningMonitored = true;
    Press(MouseButton::Left, {400, 300});
    EXPECT_EQ(clicks.State.MovedWaypoint, 3) << "still in hand";
    EXPECT_TRUE(window.rewritten.empty()) << "nothing stored";

    window.routeWarningMonitored = false;
    Press(MouseButton::Left, {400, 300});
    EXPECT_EQ(clicks.State.MovedWaypoint, -1);
    EXPECT_EQ((ce::GeoPoint{route.waypoints[2].lon, route.waypoints[2].lat}), GeoAt({400, 300}));
    EXPECT_EQ(window.rewritten, std::vector<int32_t>{3});
}

// With the installation's setting on, from the second point on the chart is asked to follow the
// waypoint just drawn, on the course of the leg that ends there.
TEST_F(ChartClicksTest, ARouteBeingDrawnAsksTheChartToFollowItsNewestWaypoint)
{
    const bool saved = core::IniGlobals.route_draw_recenter_enabled;
    route.state = kRouteDrawing;
    for (const bool on : {false, true}) {
        core::IniGlobals.route_draw_recenter_enabled = on;
        route.count = 0;
        clicks.State.DrawPointIndex = 0;
        clicks.State.RubberBandOrigin = {};
        window.followed.clear();
        for (QPoint p : {QPoint(100, 100), QPoint(200, 150), QPoint(300, 120)}) Press(MouseButton::Left, p);
        ASSERT_EQ(route.count, 3);
        if (!on) {
            EXPECT_TRUE(window.followed.empty());
            continue;
        }
        ASSERT_EQ(window.followed.size(), 2u) << "not for the first point";
        EXPECT_EQ(window.followed[1].first, QPoint(300, 120));
        EXPECT_DOUBLE_EQ(window.followed[1].second, route.waypoints[1].legCourse);
        EXPECT_GT(window.followed[1].second, 0.0);
    }
    core::IniGlobals.route_draw_recenter_enabled = saved;
}

// A route ends with the route tool's Finish, a line with the line tool's.
TEST_F(ChartClicksTest, TheDrawingEndsAtItsPointLimitWithoutStoringTheClick)
{
    route.state = kRouteDrawing;
    clicks.State.DrawPointIndex = kDrawPointLimit - 1;
    Press(MouseButton::Left, {100, 100});
    EXPECT_TRUE(window.stored.empty());
    EXPECT_TRUE(window.Was("finish route"));

    route.state = kRouteIdle;
    clicks.State.LineEditMode = kLineDrawing;
    clicks.State.RubberBandOrigin = {};
    Press(MouseButton::Left, {200, 200});
    EXPECT_TRUE(window.stored.empty());
    EXPECT_TRUE(store.Was("finish line"));
}

// While the monitored route is edited, a waypoint inserted or deleted before the one the ship
// heads for keeps the monitor on that waypoint and on its next waypoint.
TEST_F(ChartClicksTest, InsertedAndDeletedWaypointsKeepTheMonitorOnItsWaypoints)
{
    const std::vector<QPoint> pixels = {{100, 300}, {250, 300}, {400, 300}, {550, 300}};
    core::R_typ& primary = EditedPrimaryRoute(pixels);
    store.objects = {{kStoredRoute, 12, 1, pixels}};
    window.monitoring = true;
    window.monitorTo = 2;
    window.monitorNext = 3;

    Press(MouseButton::Left, {175, 300});  // the first leg
    ASSERT_EQ(primary.count, 5);
    EXPECT_EQ(window.monitorTo, 3);
    EXPECT_EQ(window.monitorNext, 4);
    Press(MouseButton::Left, {175, 320});  // the new waypoint put down

    Press(MouseButton::Right, {550, 300});  // the last waypoint: after both
    EXPECT_EQ(window.monitorTo, 3);
    EXPECT_EQ(window.monitorNext, 4);
    Press(MouseButton::Right, {100, 300});  // the first
    EXPECT_EQ(window.monitorTo, 2);
    EXPECT_EQ(window.monitorNext, 3);
}

TEST_F(ChartClicksTest, TheQueryToolReportsTheChartObjectsAtTheClick)
{
    window.down = {ToolButton::Query};
    Press(MouseButton::Left, {400, 300});
    EXPECT_EQ(window.pickedAt, GeoAt({400, 300}));
    EXPECT_EQ(window.caption.rfind("Cursor pick report at  ", 0), 0u) << window.caption;
    EXPECT_EQ(window.step, 5);
    Press(MouseButton::Right, {400, 300});
    EXPECT_TRUE(window.Was("hide pick report"));
    EXPECT_FALSE(window.ToolDown(ToolButton::Query));
}

TEST_F(ChartClicksTest, TheQueryToolLeavesAClickOnAnOverlayNoticeToTheOverlaysInspector)
{
    window.down = {ToolButton::Query};
    window.aioNoticeUnderClick = true;
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(window.Was("aio inspector asked"));
    EXPECT_TRUE(window.caption.empty()) << "no chart pick report";
    window.aioNoticeUnderClick = false;
    Press(MouseButton::Left, {400, 300});
    EXPECT_EQ(window.caption.rfind("Cursor pick report at  ", 0), 0u) << "beside every notice the pick report goes on";
}

TEST_F(ChartClicksTest, TheQueryToolShowsStoredObjectsInTurnBeforeTheChartObjects)
{
    window.down = {ToolButton::Query, ToolButton::Symbol};
    store.objects = {{.kind = kStoredSymbol, .id = 11, .points = {{400, 300}}},
                     {.kind = kStoredCircle, .id = 12, .points = {{404, 300}}}};
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(store.Was("hide information"));
    EXPECT_TRUE(store.Was("information 5 11 0 0"));
    EXPECT_TRUE(window.caption.empty()) << "no chart pick report";
    store.calls.clear();
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(store.Was("information 6 12 0 0")) << "the mark shown last is passed over";
    store.objects.pop_back();
    store.calls.clear();
    Press(MouseButton::Left, {400, 300});
    EXPECT_TRUE(store.Was("information 5 11 0 0")) << "alone under the pointer it is shown again";

    window.down = {ToolButton::Query};
    store.calls.clear();
    Press(MouseButton::Left, {400, 300});
    EXPECT_FALSE(store.Was("information 5 11 0 0")) << "marks need the symbol tool";
    EXPECT_FALSE(window.caption.empty()) << "the chart pick report";
}

TEST_F(ChartClicksTest, TheQueryToolShowsAnOwnTrackPointAfterTheStoredObjectsAndBeforeTheChart)
{
    window.down = {ToolButton::Query, ToolButton::Symbol};
    store.ownTrack = {{200, 200}, {400, 300}};
    Press(MouseButton::Left, {409, 291});
    EXPECT_TRUE(store.Was("own track point 1"));
    EXPECT_EQ(clicks.State.LastPickedId, kOwnTrackPointPicked);
    EXPECT_TRUE(window.caption.empty()) << "no chart pick report";

    // A mark on the point comes first; clicked again, the mark is passed over for the point,
    // and the click after that shows the mark again.
    store.objects = {{.kind = kStoredSymbol, .id = 11, .points = {{400, 300}}}};
    for (const char* expected : {"information 5 11 0 0", "own track point 1", "information 5 11 0 0"}) {
        store.calls.clear();
        Press(MouseButton::Left, {400, 300});
        EXPECT_TRUE(store.Was(expected)) << expected;
        EXPECT_EQ(store.Was("own track point 1"), std::string(expected) == "own track point 1") << expected;
    }

    store.objects.clear();
    store.calls.clear();
    Press(MouseButton::Left, {411, 300});
    EXPECT_FALSE(store.Was("own track point 1")) << "11 pixels off";
    EXPECT_FALSE(window.caption.empty()) << "the chart pick report";
    EXPECT_EQ(clicks.State.LastPickedId, 0);
}

// With the AIS targets shown, a query click on a dot of a target's trail shows that target; its
// newest position is no dot of the trail. Without AIS shown the chart objects are reported.
TEST_F(ChartClicksTest, TheQueryToolShowsTheTargetWhoseTrailRunsUnderTheClickWhileAisIsShown)
{
    window.trails = {{.slot = 7, .points = {{300, 300}, {320, 300}}}, {.slot = 9, .points = {{500, 200}}}};
    window.down = {ToolButton::Query};
    Press(MouseButton::Left, {505, 204});
    EXPECT_EQ(window.selectedTarget, -1) << "AIS not shown";
    EXPECT_EQ(window.pickedAt, GeoAt({505, 204}));

    window.down = {ToolButton::Query, ToolButton::Ais};
    window.pickedAt = {};
    Press(MouseButton::Left, {505, 204});
    EXPECT_EQ(window.selectedTarget, 9);
    EXPECT_EQ(window.pickedAt, ce::GeoPoint{}) << "the chart objects are not reported";
    Press(MouseButton::Left, {400, 400});
    EXPECT_EQ(window.pickedAt, GeoAt({400, 400})) << "away from every trail";
}

TEST_F(ChartClicksTest, TheQueryToolPicksAWaypointOfTheStoredPrimaryRoute)
{
    core::PrimaryRoute.routeId = 77;
    store.objects = {{.kind = kStoredRoute, .id = 77, .points = {{100, 100}, {300, 300}, {500, 300}}}};
    window.down = {ToolButton::Query};
    Press(MouseButton::Left, {300, 301});
    EXPECT_TRUE(store.Was("information 2 77 1 2")) << "waypoint slot 1, its text number 2";
    core::PrimaryRoute.routeId = 0;
}

TEST_F(ChartClicksTest, TheQueryToolPicksACriticalPointOfTheStoredRouteBeforeItsWaypoints)
{
    core::PrimaryRoute.routeId = 77;
    core::PrimaryRoute.extraCount = 1;
    core::WP_typ& critical = core::PrimaryRoute.waypoints[core::kRouteExtraFirstSlot];
    critical.id = 77;
    critical.screenX = 300;  // on waypoint 2
    critical.screenY = 305;
    store.objects = {{.kind = kStoredRoute, .id = 77, .points = {{100, 100}, {300, 300}, {500, 300}}}};
    window.down = {ToolButton::Query};
    Press(MouseButton::Left, {302, 304});
    EXPECT_TRUE(store.Was("information 2 77 501 502")) << "the critical point's slot";
    Press(MouseButton::Left, {500, 301});
    EXPECT_TRUE(store.Was("information 2 77 2 3")) << "away from the critical point: the waypoint";
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(ChartClicksTest, AnAreaIsTheSameWhicheverCornerIsClickedFirst)
{
    store.areaPending = true;
    Press(MouseButton::Left, {600, 100});  // north-east first
    EXPECT_TRUE(store.areas.empty());
    Press(MouseButton::Left, {200, 400});
    store.areaPending = true;
    Press(MouseButton::Left, {200, 400});  // south-west first
    Press(MouseButton::Left, {600, 100});
    ASSERT_EQ(store.areas.size(), 2u);
    EXPECT_EQ(store.areas[0].rect, store.areas[1].rect);
    const ce::GeoPoint sw = GeoAt({200, 400}), ne = GeoAt({600, 100});
    EXPECT_EQ(store.areas[0].rect, (ce::GeoRect{sw.lon, sw.lat, ne.lon, ne.lat}));
    EXPECT_EQ(store.areas[0].south, int32_t(ce::geo::nrm2deg(sw.lat) * 600000.0));
    EXPECT_EQ(store.areas[0].west, int32_t(ce::geo::nrm2deg(sw.lon) * 600000.0)) << "truncated toward zero (west is negative)";
    EXPECT_EQ(window.step, 5) << "corner clicks never zoom";

    // A right click while the Data tab's Delete is chosen takes it back to copying in.
    store.deleteChosen = true;
    window.hints = "Pan|Cancel";
    Press(MouseButton::Right, {300, 300});
    EXPECT_FALSE(store.deleteChosen);
    EXPECT_TRUE(window.hints.empty());
    EXPECT_EQ(window.step, 5);
}

// A first corner where no area may start (outside the weather model's coverage) starts none.
TEST_F(ChartClicksTest, AnAreaDoesNotStartWhereItsFirstCornerIsRefused)
{
    store.areaPending = true;
    const ce::GeoPoint refused = GeoAt({600, 100});
    store.areaStartRefused = [refused](const ce::GeoPoint& p) { return p == refused; };
    Press(MouseButton::Left, {600, 100});
    EXPECT_EQ(clicks.State.DrawPointIndex, 0);
    Press(MouseButton::Left, {200, 400});  // the first corner
    EXPECT_TRUE(store.areas.empty());
    Press(MouseButton::Left, {300, 300});
    ASSERT_EQ(store.areas.size(), 1u);
    const ce::GeoPoint sw = GeoAt({200, 400}), ne = GeoAt({300, 300});
    EXPECT_EQ(store.areas[0].rect, (ce::GeoRect{sw.lon, sw.lat, ne.lon, ne.lat}));
}

int32_t linkedLon = 0, linkedLat = 0, linkState = 2;
int32_t LinkActive() { return linkState; }
void LinkCursor(int32_t lon, int32_t lat)
{
    linkedLon = lon;
    linkedLat = lat;
}

TEST_F(ChartClicksTest, TheChartPositionLinkTakesTheClickOnlyWhileItAsksForOne)
{
    linkState = 2;  // the link asks for a position
    core::PositionLinkActive = true;
    core::DriverEntries.Set("_TGetActive", reinterpret_cast<void*>(&LinkActive));
    core::DriverEntries.Set("_TPut_Cursor", reinterpret_cast<void*>(&LinkCursor));
    Press(MouseButton::Left, {300, 200});
    const ce::GeoPoint at = GeoAt({300, 200});
    EXPECT_EQ(linkedLon, int32_t(ce::geo::nrm2deg(at.lon) * 600000.0)) << "longitude first";
    EXPECT_EQ(linkedLat, int32_t(ce::geo::nrm2deg(at.lat) * 600000.0));
    EXPECT_EQ(window.step, 5) << "the link took the click";
    linkState = 1;
    Press(MouseButton::Left, {300, 200});
    EXPECT_EQ(window.step, 4) << "a link that does not ask leaves the click to the chart";
    core::PositionLinkActive = false;
    core::DriverEntries.Clear();
}

TEST_F(ChartClicksTest, TheDeleteToolsRemoveTheObjectsOfTheirKindsUnderThePointer)
{
    const QPoint at(300, 300);
    store.objects = {{kStoredSymbol, 1, 1, {at}}, {kStoredLine, 2, 1, {at, {400, 400}}}, {kStoredCircle, 3, 1, {at}},
                     {kStoredIndexLine, 4, 1, {at}}, {kStoredTrack, 5, 1, {at}}};
    clicks.State.ObjectDeleteMode = kDeleteLinesAndAreas;
    Press(MouseButton::Left, at);
    EXPECT_EQ(store.walks, (std::vector<int16_t>{3, 6, 7, 8, 9, 10}));
    ASSERT_EQ(store.objects.size(), 2u) << "one click removes every line and area kind under the pointer";
    clicks.State.ObjectDeleteMode = kDeleteSymbols;
    Press(MouseButton::Left, at);
    clicks.State.ObjectDeleteMode = kDeleteTracks;
    Press(MouseButton::Left, at);
    EXPECT_TRUE(store.objects.empty());
    EXPECT_EQ(window.step, 5);
    // A right click ends the track tools; the next one zooms out again.
    clicks.State.TrackColourMode = true;
    Press(MouseButton::Right, at);
    EXPECT_EQ(clicks.State.ObjectDeleteMode, kDeleteNone);
    EXPECT_FALSE(clicks.State.TrackColourMode);
    EXPECT_EQ(window.step, 5);
    // The cut tool's end leaves a delete tool of another kind on.
    clicks.State.ObjectDeleteMode = kDeleteLinesAndAreas;
    clicks.State.TrackCutMode = true;
    Press(MouseButton::Right, at);
    EXPECT_FALSE(clicks.State.TrackCutMode);
    EXPECT_EQ(clicks.State.ObjectDeleteMode, kDeleteLinesAndAreas);
}

TEST_F(ChartClicksTest, TheSymbolToolsPlaceAMarkAndMoveAPickedOneWhereverTheNextClickLands)
{
    store.symbols = {.place = true, .symbol = 52, .colour = 2};
    Press(MouseButton::Left, {100, 120});
    ASSERT_EQ(store.marks.size(), 1u);
    EXPECT_EQ(store.marks[0].at, GeoAt({100, 120}));
    EXPECT_EQ(store.marks[0].symbol, 52);
    EXPECT_EQ(store.marks[0].colour, 2);

    store.symbols = {.move = true, .symbol = 53, .colour = 3};
    store.objects = {{kStoredSymbol, 41, 1, {{200, 200}}}};
    Press(MouseButton::Left, {205, 196});
    EXPECT_TRUE(store.objects.size() == 1 && clicks.State.PickedSymbolId == 0) << "no pick without the symbol button";
    window.down = {ToolButton::Symbol};
    Press(MouseButton::Left, {205, 196});
    EXPECT_EQ(clicks.State.PickedSymbolId, 41);
    Press(MouseButton::Left, {500, 450});  // no symbol there
    ASSERT_EQ(store.moved.size(), 1u);
    EXPECT_EQ(store.moved[0].id, 41);
    EXPECT_EQ(store.moved[0].at, GeoAt({500, 450}));
    EXPECT_EQ(store.moved[0].symbol, 53) << "the moved mark takes the tool's symbol and colour";
    EXPECT_EQ(store.moved[0].colour, 3);
    EXPECT_EQ(clicks.State.PickedSymbolId, 0);

    Press(MouseButton::Left, {205, 196});  // picked again, then the tool is switched off
    ASSERT_EQ(clicks.State.PickedSymbolId, 41);
    store.symbols = {.place = true, .symbol = 52, .colour = 2};  // the place tool instead
    Press(MouseButton::Left, {300, 300});
    store.symbols = {.move = true, .symbol = 53, .colour = 3};
    Press(MouseButton::Left, {320, 320});  // nothing there: the old pick does not move
    EXPECT_EQ(store.moved.size(), 1u) << "a pick ends when its tool is switched off";
    Press(MouseButton::Right, {500, 450});
    EXPECT_TRUE(store.Was("finish symbols"));
    EXPECT_EQ(window.step, 5);
}

TEST_F(ChartClicksTest, ATwoClickShapeIsStoredOnASecondClickAwayFromTheFirst)
{
    store.lineBar = true;
    clicks.State.EditToolActive = true;
    clicks.State.LineShape = 2;  // circle
    clicks.State.ObjectColour = 5;
    Press(MouseButton::Left, {300, 300});
    Press(MouseButton::Left, {303, 302});  // on the centre: no circle, the tool waits
    EXPECT_TRUE(store.shapes.empty());
    Press(MouseButton::Left, {300, 200});
    ASSERT_EQ(store.shapes.size(), 1u);
    const ShapeObject& circle = store.shapes[0];
    EXPECT_EQ(circle.kind, kStoredCircle);
    EXPECT_EQ(circle.first, GeoAt({300, 300}));
    EXPECT_EQ(circle.second, GeoAt({300, 200}));
    EXPECT_EQ(circle.colour, 5);
    double d = 0, b = 0;
    core::RhumbLineDistBrg(d, b, circle.first, circle.second);
    EXPECT_EQ(circle.bearingTenths, int16_t(b * 10.0));
    EXPECT_EQ(clicks.State.DrawPointIndex, 0);

    clicks.State.LineShape = kPositionLineShape;
    Press(MouseButton::Left, {100, 100});
    EXPECT_TRUE(store.Was("position line entry"));
    Press(MouseButton::Left, {150, 100});
    ASSERT_EQ(store.shapes.size(), 2u);
    EXPECT_EQ(store.shapes[1].kind, kStoredPositionLine);
    Press(MouseButton::Right, {150, 100});
    EXPECT_TRUE(store.Was("finish line"));
}

TEST_F(ChartClicksTest, AnEditedLineIsSelectedThenItsPointsMovedInsertedAndDeletedByClicks)
{
    store.objects = {{kStoredLine, 9, 3, {{100, 100}, {300, 100}, {300, 300}}}};
    store.lineBar = true;
    clicks.State.LineEditMode = kLineEditing;
    clicks.State.ObjectSelectKind = kSelectLine;
    Press(MouseButton::Left, {200, 300});  // nothing there
    EXPECT_EQ(store.currentLine, 0);
    Press(MouseButton::Left, {104, 98});
    EXPECT_EQ(store.currentLine, 9);
    EXPECT_EQ(store.pressedColour, 3) << "the line bar takes the line's colour";
    EXPECT_EQ(clicks.State.ObjectSelectKind, kSelectNone);
    EXPECT_TRUE(store.Was("hide object window"));

    Press(MouseButton::Left, {302, 104});  // point 2 in hand
    EXPECT_EQ(clicks.State.MovedWaypoint, 2);
    Press(MouseButton::Left, {350, 320});
    EXPECT_TRUE(store.Was("move 9:2"));
    EXPECT_EQ(clicks.State.MovedWaypoint, -1);
    Press(MouseButton::Left, {200, 102});  // on the first leg: a point inserted after point 1, in hand
    EXPECT_TRUE(store.Was("insert after 1"));
    EXPECT_EQ(clicks.State.MovedWaypoint, 2);
    EXPECT_EQ(clicks.State.CursorPoint, QPoint(201, 102)) << "the new point follows the pointer at once";
    Press(MouseButton::Left, {200, 60});
    EXPECT_TRUE(store.Was("move 9:2"));
    Press(MouseButton::Right, {300, 300});
    EXPECT_TRUE(store.Was("delete point 3"));
    Press(MouseButton::Right, {300, 200});  // on the second leg: the point it starts at goes
    EXPECT_TRUE(store.Was("delete point 2"));
    EXPECT_EQ(std::count_if(store.calls.begin(), store.calls.end(), [](const std::string& c) { return c.starts_with("delete"); }), 2);
    EXPECT_EQ(window.step, 5);
}

TEST_F(ChartClicksTest, AClickOnALegOfAnEditedRouteInsertsAWaypointThere)
{
    const std::vector<QPoint> pixels = {{100, 100}, {300, 100}, {300, 300}};
    EditedRoute(12, pixels);
    store.objects = {{kStoredRoute, 12, 1, {pixels[0], pixels[1], pixels[2]}}};
    Press(MouseButton::Left, {300, 200});  // the second leg
    EXPECT_TRUE(store.Was("insert after 2"));
    ASSERT_EQ(route.count, 4);
    EXPECT_EQ(clicks.State.MovedWaypoint, 3);
    EXPECT_EQ(window.editorRows, std::vector<int>{2});
    // The new waypoint follows the pointer at once, on its rubber band from the one before.
    EXPECT_EQ(clicks.State.CursorPoint, QPoint(301, 200));
    EXPECT_EQ(route.waypoints[2].screenX, 301);
    EXPECT_EQ(clicks.State.RubberBandOrigin, pixels[1]);
    Press(MouseButton::Left, {350, 200});
    EXPECT_EQ(window.rewritten, std::vector<int32_t>{3});
    EXPECT_EQ((ce::GeoPoint{route.waypoints[2].lon, route.waypoints[2].lat}), GeoAt({350, 200}));

    // Reversed, the stored first leg (points 1-2) is the route's last leg: the new waypoint is
    // number count - leg in the route in hand.
    clicks.State.RouteForward = false;
    store.objects = {{kStoredRoute, 12, 1, {pixels[0], pixels[1]}}};
    Press(MouseButton::Left, {200, 100});
    EXPECT_TRUE(store.Was("insert after 1"));
    EXPECT_EQ(clicks.State.MovedWaypoint, 4);
}

// With the lanes shown, a click on a lane's edge takes its width in hand: the pointer sets it in
// whole hundredths (1 NM at most), the next click stores it; a right click on the edge clears
// it. Without the lanes shown the edge takes no click.
TEST_F(ChartClicksTest, ALanesEdgeIsDraggedToItsNewWidthAndClearedByARightClick)
{
    route.state = kRouteEditing;
    route.routeId = 12;
    route.count = 2;
    const QPoint pixels[] = {{100, 300}, {700, 300}};
    for (int i = 0; i < 2; ++i) {
        const ce::GeoPoint g = GeoAt(pixels[i]);
        route.waypoints[i].lon = g.lon;
        route.waypoints[i].lat = g.lat;
        route.waypoints[i].turnStart = route.waypoints[i].turnEnd = g;
        route.waypoints[i].screenX = pixels[i].x();
        route.waypoints[i].screenY = pixels[i].y();
    }
    double legNm = 0, course = 0;
    core::RhumbLineDistBrg(legNm, course, GeoAt(pixels[0]), GeoAt(pixels[1]));
    const double pixelsPerNm = core::PixelsPerNm;
    core::PixelsPerNm = 600.0 / legNm;
    // A lane 80 px wide each side, and a pointer 40 px from the leg.
    route.waypoints[0].xtd = uint16_t(std::lround(80.0 / core::PixelsPerNm * 100));
    const double pointerNm = 40.0 / core::PixelsPerNm;
    ASSERT_LT(pointerNm, 1.0) << "the view's scale keeps the drag below its 1 NM limit";

    window.lanesOffered = false;
    Press(MouseButton::Left, {400, 380});
    EXPECT_EQ(clicks.State.LaneDragLeg, -1);

    window.lanesOffered = true;
    Press(MouseButton::Left, {400, 380});
    ASSERT_EQ(clicks.State.LaneDragLeg, 0);
    clicks.MapBoxMouseMove(400, 340);
    const uint16_t dragged = route.waypoints[0].xtd;
    EXPECT_NEAR(dragged, pointerNm * 100, 1.01);
    Press(MouseButton::Left, {400, 340});
    EXPECT_EQ(clicks.State.LaneDragLeg, -1);
    EXPECT_EQ(clicks.State.MovedWaypoint, -1);
    ASSERT_EQ(window.rewrittenLanes.size(), 1u);
    EXPECT_EQ(window.rewrittenLanes[0], (std::pair<int32_t, uint16_t>{1, dragged}));

    Press(MouseButton::Right, {400, 340});
    EXPECT_EQ(route.waypoints[0].xtd, 0);
    ASSERT_EQ(window.rewrittenLanes.size(), 2u);
    EXPECT_EQ(window.rewrittenLanes[1], (std::pair<int32_t, uint16_t>{1, 0}));

    // Picked reversed, the leg's lane lies in the stored point of its far waypoint, which keeps
    // its own turn radius (not the radius of the waypoint the leg leaves on the screen).
    clicks.State.RouteForward = false;
    route.waypoints[0].turnRadius = 30;
    route.waypoints[1].turnRadius = 0;
    route.waypoints[0].xtd = dragged;
    Press(MouseButton::Right, {400, 340});
    ASSERT_EQ(window.rewrittenLanes.size(), 3u);
    EXPECT_EQ(window.rewrittenLanes[2], (std::pair<int32_t, uint16_t>{1, 0}));
    EXPECT_EQ(window.rewrittenTurns[2], (std::pair<int32_t, uint16_t>{1, 0})) << "the far waypoint's own radius";
    clicks.State.RouteForward = true;
    core::PixelsPerNm = pixelsPerNm;
}

// While track control steers the monitored route, the waypoints about the steered leg cannot
// be picked up for moving (and with an autopilot of type 2 the one after them neither); the
// others can, and without track control all can.
TEST_F(ChartClicksTest, WaypointsAboutTheSteeredLegStayPutWhileTrackControlSteers)
{
    const int32_t savedWaypoint = core::CurrentWaypointIndex;
    EditedPrimaryRoute({{100, 300}, {200, 300}, {300, 300}, {400, 300}, {500, 300}, {600, 300}});
    core::CurrentWaypointIndex = 2;
    window.monitoring = true;
    struct Row {
        bool trackControl;
        int autopilotType;
        int waypoint;
        bool picked;
    };
    const Row rows[] = {
        {true, 3, 1, false}, {true, 3, 2, false}, {true, 3, 3, false}, {true, 3, 4, true}, {true, 3, 0, true},
        {true, 2, 4, false}, {true, 2, 5, true},  {false, 2, 2, true},
    };
    for (const Row& row : rows) {
        window.trackControl = row.trackControl;
        window.autopilotType = row.autopilotType;
        clicks.State.MovedWaypoint = -1;
        Press(MouseButton::Left, {100 + 100 * row.waypoint, 300});
        EXPECT_EQ(clicks.State.MovedWaypoint, row.picked ? row.waypoint + 1 : -1)
            << "waypoint " << row.waypoint << (row.trackControl ? " steered" : "") << " type " << row.autopilotType;
    }
    core::CurrentWaypointIndex = savedWaypoint;
}

TEST_F(ChartClicksTest, AnOverviewClickStepsWithinItsLimits)
{
    struct Row {
        MouseButton button;
        int32_t step;
        ChartClicks::OverviewAction action;
        int32_t expected;
    };
    const Row rows[] = {
        {MouseButton::Left, 3, ChartClicks::OverviewAction::StepChanged, 2},
        {MouseButton::Left, 2, ChartClicks::OverviewAction::None, 2},
        {MouseButton::Right, 12, ChartClicks::OverviewAction::StepChanged, 13},
        {MouseButton::Right, 13, ChartClicks::OverviewAction::None, 13},
        {MouseButton::Middle, 8, ChartClicks::OverviewAction::Recentre, 8},
    };
    for (const Row& row : rows) {
        ChartClicks::OverviewAccess access{true, 200, row.step};
        EXPECT_EQ(clicks.OverviewChartClick(row.button, access), row.action) << row.step;
        EXPECT_EQ(access.overviewStep, row.expected);
    }
    ChartClicks::OverviewAccess access{true, 200, 8};
    window.acknowledgeActs = true;
    EXPECT_EQ(clicks.OverviewChartClick(MouseButton::Left, access), ChartClicks::OverviewAction::None)
        << "a pending alert takes the first click";
}

}  // namespace
}  // namespace korvan::chartmanager::clicks

namespace korvan::chartmanager::clicks {
namespace {

TEST(TurnAndLaneDrag, DraggedValuesAreClampedAndCountedInWholeHundredths)
{
    struct Row {
        double nm;
        bool trackControl;
        uint16_t smallest;
        uint16_t expected;
    };
    const Row rows[] = {
        {3.0, false, 0, 100},   // beyond 1 NM: 1.00
        {0.567, false, 0, 56},  // rounded down
        {0.004, false, 0, 1},   // below 0.01 NM: 0.01
        {0.12, true, 30, 30},   // track control's smallest radius
        {0.12, false, 30, 12},  // without track control the drag holds
        {0.5, true, 30, 50},
    };
    for (const Row& row : rows) EXPECT_EQ(DraggedTurnRadius(row.nm, row.trackControl, row.smallest), row.expected) << row.nm;
    EXPECT_EQ(DragHundredths(1.0), 100);
    EXPECT_EQ(DragHundredths(0.01), 1);
}

}  // namespace
}  // namespace korvan::chartmanager::clicks
