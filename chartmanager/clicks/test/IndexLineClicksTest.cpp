// Route index lines by click: the first click picks a rhumb-line leg of the route in hand (or a
// stored index line as a template), the second stores a line parallel to the leg at the click's
// distance from it; a right click deletes the index line under the pointer.

#include <gtest/gtest.h>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/test/FakeStoreForClicks.h"
#include "chartmanager/clicks/test/FakeWindowForClicks.h"
#include "chartview/test/ViewFixture.h"
#include "core/helpers/Geometry.h"
#include "core/route/IndexLineGeometry.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartmanager::clicks {
namespace {

// Given to both the route record and the stored object, so that the two stand for the same route.
constexpr int32_t kRouteId = 500000;

// Sets up one route twice, as the record in hand with geographic positions and as a stored object
// with pixels, both from the same three points. The index line tool is down from the start, so a
// test begins directly with a press on the chart.
class IndexLineClicksTest : public ::testing::Test {
protected:
    IndexLineClicksTest()
    {
        // Has to come first: GeoAt below converts pixels through this view, and the conversion
        // needs its centre, scale and size.
        harness.start(nullptr, ce::geo::toGeoPoint(-76.4, 38.9), FixedScales[5]);
        window.view = &harness.view;
        window.clicks = &clicks;
        window.down.push_back(ToolButton::RouteIndex);
        // The route is global state; the destructor puts the saved copy back so that later tests
        // don't inherit this one.
        saved_ = core::PrimaryRoute;
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        core::R_typ& route = core::PrimaryRoute;
        route.routeId = kRouteId;
        route.state = kRouteSelected;
        for (QPoint at : waypoints_) {
            core::WP_typ& wp = route.waypoints[route.count++];
            const ce::GeoPoint p = GeoAt(at);
            wp.lon = p.lon;
            wp.lat = p.lat;
        }
        for (int i = 0; i + 1 < route.count; ++i) {
            double d = 0;
            // A leg's course is kept at the waypoint where it begins, so three waypoints get two
            // courses and the last gets none. The distance is not used.
            core::RhumbLineDistBrg(d, route.waypoints[i].legCourse, Position(i), Position(i + 1));
        }
        route.waypoints[1].legGeometry = 1;  // the second leg is a great circle
        store.objects.push_back({kStoredRoute, kRouteId, 1, {waypoints_[0], waypoints_[1], waypoints_[2]}});
    }
    ~IndexLineClicksTest() override { core::PrimaryRoute = saved_; }

    ce::GeoPoint GeoAt(QPoint at)
    {
        ce::GeoPoint p{};
        EXPECT_TRUE(harness.view.ScreenToGeo(at, p));
        return p;
    }
    ce::GeoPoint Position(int i) const { return {core::PrimaryRoute.waypoints[i].lon, core::PrimaryRoute.waypoints[i].lat}; }
    void Press(MouseButton button, QPoint at) { clicks.MapBoxMouseDown(ClickSender::ChartBox, button, at.x(), at.y()); }

    chartview::test::ViewHarness harness{QSize(800, 600)};
    test::FakeWindowForClicks window;
    test::FakeStoreForClicks store;
    // Declared after the window and the store because it is constructed from them, and members are
    // built in order of declaration.
    ChartClicks clicks{window, store};
    // In pixels: leg 0 runs level to the right and leg 1 straight up the screen. Their midpoints,
    // (300, 300) and (500, 200), are where the fake store reports a leg.
    const QPoint waypoints_[3] = {{100, 300}, {500, 300}, {500, 100}};
    core::R_typ saved_;
};

TEST_F(IndexLineClicksTest, ALegPickedThenAClickAsideStoresALineParallelToTheLegAtTheClicksDistance)
{
    const double scale = harness.view.GetScale();
    Press(MouseButton::Left, {300, 305});  // on the first leg, away from its ends
    ASSERT_EQ(clicks.State.IndexLineState, kIndexLineLegPicked);
    EXPECT_TRUE(store.addedIndexLines.empty());

    // 60 px below the leg at y = 300. It lies 40 px left of the first click, so an offset measured
    // from that click instead of from the line would come out longer, about 68 px.
    const QPoint aside(260, 360);
    Press(MouseButton::Left, aside);
    ASSERT_EQ(store.addedIndexLines.size(), 1u);
    const auto& line = store.addedIndexLines[0];
    EXPECT_EQ(line.fields.routeId, kRouteId);
    EXPECT_EQ(line.fields.leg, 0);
    const double course = core::PrimaryRoute.waypoints[0].legCourse;
    // The same cast as expected of the tool: a computed course a hair under 90 truncates to 89, so
    // a literal 90 could fail here.
    EXPECT_EQ(line.fields.bearingDeg, int16_t(course)) << "the leg's course, truncated";
    EXPECT_DOUBLE_EQ(line.bearingDeg, course) << "the line runs along the leg";
    // The distance from the leg: 60 px at the view's scale, to within a pixel.
    double onePx = 0, brg = 0;
    // Measures how many nautical miles one pixel is at the leg itself, so the expected offset
    // needs no fixed scale figure. The extra 0.01 in the tolerance is one step of the stored
    // hundredths.
    core::RhumbLineDistBrg(onePx, brg, GeoAt({300, 300}), GeoAt({300, 301}));
    EXPECT_NEAR(line.fields.offsetHundredths * 0.01, 60 * onePx, onePx + 0.01);
    EXPECT_EQ(clicks.State.IndexLineState, kIndexLinePick) << "ready for the next line";
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), scale) << "the tool's clicks do not zoom";
}

TEST_F(IndexLineClicksTest, OnlyARhumbLineLegOfASelectedStoredRouteIsPicked)
{
    // The fake store knows nothing of leg geometry and reports leg 1 here, so the refusal has to
    // come from the click handling.
    Press(MouseButton::Left, {500, 200});  // the middle of the great-circle leg
    EXPECT_EQ(clicks.State.IndexLineState, kIndexLinePick) << "a great-circle leg takes no index line";
    Press(MouseButton::Left, {100, 300});  // a waypoint, not a leg
    EXPECT_EQ(clicks.State.IndexLineState, kIndexLinePick) << "a waypoint is not a leg";
    core::PrimaryRoute.state = kRouteEditing;
    // The midpoint of the rhumb-line leg, which can be picked while the route is selected; the
    // state is what differs.
    Press(MouseButton::Left, {300, 300});
    EXPECT_EQ(clicks.State.IndexLineState, kIndexLinePick) << "the route is not selected (state 1)";
    EXPECT_TRUE(store.addedIndexLines.empty());
}

TEST_F(IndexLineClicksTest, AStoredIndexLinePickedAsTemplateIsCopiedToTheNextClick)
{
    store.objects.push_back({kStoredIndexLine, 77, 1, {{200, 500}, {400, 500}}});
    const IndexLineFields picked{.routeId = kRouteId, .leg = 0, .bearingDeg = 90, .offsetHundredths = 125};
    store.indexLineFields.push_back({77, picked});
    Press(MouseButton::Left, {300, 500});  // the line's middle
    ASSERT_EQ(clicks.State.IndexLineState, kIndexLineTemplatePicked);
    // 50 px from the template, too far to hit it again, and 150 px from the route's leg. The
    // unchanged 125 below therefore shows that the offset is copied, not measured anew.
    Press(MouseButton::Left, {300, 450});
    ASSERT_EQ(store.addedIndexLines.size(), 1u);
    const auto& line = store.addedIndexLines[0];
    EXPECT_EQ(line.fields.offsetHundredths, 125);
    EXPECT_EQ(line.fields.bearingDeg, 90);
    EXPECT_DOUBLE_EQ(line.bearingDeg, 90.0);
    const ce::GeoPoint at = GeoAt({300, 450});
    EXPECT_EQ(line.at, at);
}

TEST_F(IndexLineClicksTest, ARightClickDeletesTheIndexLineUnderThePointerAndNothingElse)
{
    store.objects.push_back({kStoredIndexLine, 77, 1, {{200, 500}, {400, 500}}});
    const double scale = harness.view.GetScale();
    Press(MouseButton::Right, {600, 550});  // nothing there
    EXPECT_EQ(store.objects.size(), 2u);
    // Two pixels below the line's middle, within the fake store's 10 px.
    Press(MouseButton::Right, {300, 502});
    ASSERT_EQ(store.objects.size(), 1u);
    EXPECT_EQ(store.objects[0].kind, kStoredRoute);
    EXPECT_DOUBLE_EQ(harness.view.GetScale(), scale) << "with the tool down a right click does not zoom out";
}

TEST(IndexLineGeometry, TheOffsetIsThePerpendicularDistanceFromTheLegsLine)
{
    const ce::GeoPoint start = ce::geo::toGeoPoint(-76.4, 38.9);
    struct Row {
        double bearingFromStart, distanceNm, expectedNm;
    };
    // A leg running 090: points 0.5 NM north of its line, seen from along the leg and behind it.
    for (const Row& row : {Row{90.0, 1.0, 0.0}, Row{0.0, 0.5, 0.5}, Row{45.0, 0.7071, 0.5}, Row{315.0, 0.7071, 0.5},
                           Row{180.0, 0.25, 0.25}, Row{95.0, 3.0, 0.26}}) {
        ce::GeoPoint p{};
        ASSERT_EQ(ce::geo::RL_DirPosComputation(start, p, ce::geo::deg2rad(row.bearingFromStart), row.distanceNm), 0);
        // The offset comes in whole hundredths, so the tolerance is a little over one step.
        EXPECT_NEAR(core::IndexLineOffset(start, 90.0, p) * 0.01, row.expectedNm, 0.011) << row.bearingFromStart;
    }
    ce::GeoPoint a{}, b{};
    EXPECT_FALSE(core::IndexLineEnds(start, 90.0, 0.0, a, b)) << "no scale, no line";
    ASSERT_TRUE(core::IndexLineEnds(start, 90.0, 300.0, a, b));
    double d = 0, brg = 0;
    core::RhumbLineDistBrg(d, brg, a, b);
    EXPECT_NEAR(d, 1.0, 1e-3) << "300 px at 300 px per NM";
    EXPECT_NEAR(brg, 270.0, 0.01) << "from the end ahead to the end astern";
}

}  // namespace
}  // namespace korvan::chartmanager::clicks
