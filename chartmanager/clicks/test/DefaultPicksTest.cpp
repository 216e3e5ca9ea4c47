// A left click that no tool takes: own ship, targets and NAVTEX markers under it are shown in
// their windows before the chart zooms, targets by the buttons that show them, markers lying
// together in turn.

#include "chartmanager/clicks/ChartClicks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/test/FakeStoreForClicks.h"
#include "chartmanager/clicks/test/FakeWindowForClicks.h"
#include "chartview/test/ViewFixture.h"
#include "core/navtex/NavtexStore.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartmanager::clicks {
namespace {

// The table calls TargetPickedAt directly, with no window or chart. In it -1 means "no target",
// both as the selected one passed in and as the result.
TEST(TargetPick, TheButtonsThatShowTargetsDecideWhichAreClickedAndTheClickStepsThroughThoseThere)
{
    const QPoint at(200, 200);
    const PickableTargets all{true, true, true};
    struct Row {
        const char* legend;
        // A row's target is the number the pick returns, a second number that tells the radars
        // apart (12 goes with radar 1, 3012 with radar 2), a kind and a pixel. The rows use kind 0
        // for radar, 4 for AIS, 7 for an AIS base station and 8 for a streamer.
        std::vector<TargetOnChart> targets;
        int32_t selected;
        // The flags stand in the order AIS, radar 1, radar 2, so swapping two of them would still
        // compile but change what the rows test.
        PickableTargets pickable;
        int32_t expected;
    };
    // The reach is measured on each axis by itself: a target 11 px off both ways is about 15.6 px
    // away and is still picked, while one 12 px off along x alone is not. Where two targets lie
    // together the pick goes to the one after the selected one and wraps, so 3 leads to 8 and 8
    // back to 3. A selected target with no neighbour is returned again, not -1.
    const Row rows[] = {
        {"radar 1 target, its button down", {{5, 12, 0, at}}, -1, {false, true, false}, 5},
        {"radar 2 target with only radar 1 shown", {{5, 3012, 0, at}}, -1, {true, true, false}, -1},
        {"radar 2 target, its button down", {{5, 3012, 0, at}}, -1, {false, false, true}, 5},
        {"AIS target while AIS is not shown", {{7, 211000000, 4, at}}, -1, {false, true, true}, -1},
        {"AIS base station while AIS is shown", {{7, 211000000, 7, at}}, -1, {true, false, false}, 7},
        {"seismic streamer with every button up", {{9, 1, 8, at}}, -1, {}, 9},
        {"an unknown kind", {{9, 1, 9, at}}, -1, all, -1},
        {"11 px off", {{5, 12, 0, at + QPoint(11, -11)}}, -1, all, 5},
        {"12 px off", {{5, 12, 0, at + QPoint(12, 0)}}, -1, all, -1},
        {"two there, the first selected", {{3, 1, 4, at}, {8, 2, 4, at}}, 3, all, 8},
        {"two there, the second selected", {{3, 1, 4, at}, {8, 2, 4, at}}, 8, all, 3},
        {"the selected one alone", {{3, 1, 4, at}}, 3, all, 3},
    };
    for (const Row& row : rows) EXPECT_EQ(TargetPickedAt(row.targets, at, row.selected, row.pickable), row.expected) << row.legend;
}

// A ring whose positions stand for pixels: longitude units are x, latitude units y.
class NavtexPick : public ::testing::Test {
protected:
    // Every position has a pixel here, so the optional is never empty and the tests can give
    // marker places as plain pixel numbers.
    static std::optional<QPoint> PixelOf(const ce::GeoPoint& p) { return QPoint(p.lon, p.lat); }

    // Fills a ring slot in place. The index is also the number the pick returns for this message,
    // and the returned reference lets a test add further positions afterwards.
    core::navtexmsgtyp& Message(int index, QPoint at, bool aged = false, bool kept = false)
    {
        core::navtexmsgtyp& m = ring[size_t(index)];
        m.position = {at.x(), at.y()};
        m.listed = 1;
        m.aged = aged;
        m.kept = kept;
        return m;
    }
    // The search keeps no memory of its own here: the last pick is passed in each time, and -1
    // starts without one.
    int32_t At(QPoint at, int32_t lastPicked = -1) const { return NavtexMessageAt(ring, lastPicked, at, PixelOf); }

    std::array<core::navtexmsgtyp, core::kNavtexRingSize> ring{};
};

TEST_F(NavtexPick, AMarkerWithinTenPixelsIsFoundAmongTheListedMessagesWithPositions)
{
    Message(40, {100, 100});
    // 10 px off on both axes still counts, as each axis is measured by itself; one more pixel on x
    // alone, as in the next check, does not.
    EXPECT_EQ(At({110, 90}), 40);
    EXPECT_EQ(At({111, 100}), -1) << "11 px off";
    // The position stays in the slot, so the cleared flag alone must take the marker out of the
    // search.
    ring[40].listed = 0;
    EXPECT_EQ(At({100, 100}), -1) << "not on the chart while the window does not list it";

    core::navtexmsgtyp& area = Message(41, {500, 500});
    area.positions = {{500, 500}, {600, 500}, {600, 600}};
    // The click is 100 px or more from the first two positions and 5 px below the third, so only a
    // search through the whole list can find it.
    EXPECT_EQ(At({600, 605}), 41) << "a further position of an area";
}

TEST_F(NavtexPick, MarkersLyingTogetherAreSteppedThroughReadMessagesLast)
{
    Message(10, {100, 100}, /*aged=*/true);
    Message(20, {100, 100});
    Message(250, {102, 98}, /*aged=*/true, /*kept=*/true);
    // Slot 10 comes first in the ring but has been read, so the unread slot 20 is taken ahead of
    // it.
    EXPECT_EQ(At({100, 100}), 20);
    EXPECT_EQ(At({100, 100}, 20), 250) << "a kept message counts as unread";
    // Going on from 250 the search passes the end of the ring and skips slot 10, which is read, to
    // reach 20 again.
    EXPECT_EQ(At({100, 100}, 250), 20) << "the search wraps";
    ring[20].aged = 1;
    EXPECT_EQ(At({100, 100}, 250), 250) << "the one unread message there comes before the read ones";
    // With its kept flag gone, 250 is read like the other two, and plain ring order applies: from
    // 250 round to 10, then 20.
    ring[250].kept = 0;
    EXPECT_EQ(At({100, 100}, 250), 10) << "all read: stepped through in turn";
    EXPECT_EQ(At({100, 100}, 10), 20);
}

// Runs ChartClicks against a chart view with a fake window and store, which record what a click
// leads to. The tests enter through the mouse handlers, so they cover the order in which things
// under the pointer are asked.
class DefaultClicks : public ::testing::Test {
protected:
    DefaultClicks()
    {
        harness.start(nullptr, ce::geo::toGeoPoint(-76.4, 38.9), FixedScales[5]);
        window.view = &harness.view;
        // The window and the click handler need each other: the handler is built with the window,
        // so the way back can only be set here.
        window.clicks = &clicks;
        // The active route and the NAVTEX ring are globals shared with other tests. Each test
        // starts with an empty scratch route and an empty ring.
        core::RouteScratch = core::R_typ{};
        core::ActiveRoute = &core::RouteScratch;
        core::NavtexRing = {};
    }
    // Puts the route pointer back on the primary route and empties the ring, so that nothing set
    // here reaches a later test.
    ~DefaultClicks() override
    {
        core::ActiveRoute = &core::PrimaryRoute;
        core::NavtexRing = {};
    }
    void Press(QPoint at) { clicks.MapBoxMouseDown(ClickSender::ChartBox, MouseButton::Left, at.x(), at.y()); }
    // A listed NAVTEX message with its marker at `at`.
    void NavtexAt(int index, QPoint at)
    {
        core::navtexmsgtyp& m = core::NavtexRing[size_t(index)];
        // The message stores a geographic position, so the marker lies at this pixel only for the
        // view as it is now. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(harness.view.ScreenToGeo(at, m.position));
        m.listed = 1;
    }

    chartview::test::ViewHarness harness{QSize(800, 600)};
    test::FakeWindowForClicks window;
    test::FakeStoreForClicks store;
    // Declared after the window and store it is built from, since members are constructed in order
    // of declaration and destroyed in reverse.
    ChartClicks clicks{window, store};
};

TEST_F(DefaultClicks, OwnShipThenATargetThenANavtexMarkerIsShownBeforeTheChartZooms)
{
    const QPoint at(300, 200);
    window.ownShipScreen = at + QPoint(5, 5);
    window.targets = {{4, 211000000, 4, at}};
    window.navtexMarkers = true;
    NavtexAt(7, at);
    window.down = {ToolButton::Ais};

    Press(at);
    EXPECT_TRUE(window.Was("show own ship"));
    window.calls.clear();
    window.down = {ToolButton::Arpa1};  // AIS hidden: neither own ship nor the AIS target
    Press(at);
    EXPECT_TRUE(window.Was("open navtex 7"));
    EXPECT_EQ(clicks.State.LastNavtexPicked, 7);
    window.calls.clear();
    window.down = {ToolButton::Ais};
    // With AIS shown again own ship would take the click first, so it is removed to let the target
    // be reached; the NAVTEX marker still lies there and must lose to it.
    window.ownShipScreen.reset();
    Press(at);
    EXPECT_TRUE(window.Was("show target 4"));
    EXPECT_EQ(window.step, 5) << "no click that picked zoomed";
    EXPECT_FALSE(clicks.State.CentreCursorPending);
}

// The camera marker: picked up by a click, it follows the pointer; a target clicked while it is
// held becomes the camera's target; a click on that target lets it go and the marker is held
// again; a click on the held marker drops it. Own ship over the marker gives the click to it.
TEST_F(DefaultClicks, TheCameraMarkerIsPickedUpMovedGivenATargetAndDropped)
{
    const QPoint target(300, 200);
    window.targets = {{4, 211000000, 4, target}};
    window.down = {ToolButton::Ais};
    window.cameraMarker = QPoint(500, 400);
    // Clears the record before pressing, so the expected calls, and any Was check that follows,
    // concern this press alone. Neither the order of the calls nor extra ones are checked; a
    // failure prints all that were seen.
    const auto pressFinds = [&](QPoint at, std::vector<std::string> calls) {
        window.calls.clear();
        Press(at);
        for (const std::string& call : calls) {
            std::string seen;
            for (const std::string& c : window.calls) seen += c + "; ";
            EXPECT_TRUE(window.Was(call)) << call << " at " << at.x() << "," << at.y() << ": " << seen;
        }
    };

    Press(window.cameraMarker);
    EXPECT_FALSE(window.cameraMarkerHeld) << "camera control off: no marker to click";
    EXPECT_EQ(window.step, 4) << "the chart zoomed in instead";

    window.cameraOn = true;
    // 9 px off on both axes still hits the marker at (500, 400).
    pressFinds(QPoint(509, 391), {"camera marker held", "camera texts cleared"});
    EXPECT_EQ(window.step, 4) << "a click on the marker does not zoom";
    window.overlayPaints = 0;
    clicks.MapBoxMouseMove(450, 350);
    EXPECT_EQ(window.cameraMarker, QPoint(450, 350));
    EXPECT_EQ(window.overlayPaints, 1) << "the marker is redrawn where the pointer is";

    pressFinds(target, {"camera target 4", "camera marker dropped", "show target 4"});
    EXPECT_EQ(window.cameraTarget, 4);
    clicks.MapBoxMouseMove(460, 360);
    EXPECT_EQ(window.cameraMarker, target) << "a dropped marker stays where the click put it";

    pressFinds(target, {"camera target -1", "camera texts cleared", "camera marker held"});
    EXPECT_FALSE(window.Was("show target 4")) << "the click let the camera's target go";

    // Carries the held marker away from the target first; at the target's pixel the next click
    // would concern the target too, and not the marker alone.
    clicks.MapBoxMouseMove(450, 350);
    pressFinds(window.cameraMarker, {"camera target -1", "camera marker dropped"});
    EXPECT_FALSE(window.Was("camera texts cleared")) << "a drop keeps the texts";
    EXPECT_FALSE(window.cameraMarkerHeld);

    // Own ship and the marker are now both within reach of the same click: the marker wins while
    // camera control is on, and own ship gets the click once it is off.
    window.ownShipScreen = window.cameraMarker + QPoint(4, 4);
    pressFinds(window.cameraMarker, {"camera marker held", "camera texts cleared"});
    EXPECT_FALSE(window.Was("show own ship"));
    window.cameraOn = false;
    pressFinds(window.cameraMarker, {"show own ship"});
}

// Two targets under the pointer, the selected one first: the click goes on to the other, and
// when that is the camera's target the camera lets it go rather than the window showing it.
TEST_F(DefaultClicks, TheCameraTargetBehindTheSelectedTargetIsLetGo)
{
    const QPoint at(300, 200);
    window.targets = {{3, 211000003, 4, at}, {8, 211000008, 4, at + QPoint(2, 2)}};
    window.down = {ToolButton::Ais};
    window.cameraOn = true;
    window.selectedTarget = 3;
    // Stepping on from the selected target 3 leads to 8, which is the camera's target, so the
    // press must release it and leave the selection at 3.
    window.cameraTarget = 8;

    Press(at);
    EXPECT_EQ(window.cameraTarget, -1);
    EXPECT_TRUE(window.Was("camera marker held"));
    EXPECT_TRUE(window.Was("camera texts cleared"));
    EXPECT_FALSE(window.Was("show target 8")) << "the click let the camera's target go";
    EXPECT_EQ(window.selectedTarget, 3);

    window.calls.clear();
    window.cameraTarget = 5;  // the camera on another target: the click steps on to target 8
    // The first press left the marker held, and a target clicked with the marker held would become
    // the camera's target instead of leaving it at 5.
    window.cameraMarkerHeld = false;
    Press(at);
    EXPECT_TRUE(window.Was("show target 8"));
    EXPECT_EQ(window.cameraTarget, 5);
}

TEST_F(DefaultClicks, AtTheSmallestScalesTheOpenNavtexWindowKeepsItsChoice)
{
    const QPoint at(300, 200);
    window.navtexMarkers = true;
    NavtexAt(7, at);
    window.navtexWindow = true;
    // Steps count upwards as the scale gets smaller, so zooming in from 18 gives 17.
    window.step = 18;
    Press(at);
    EXPECT_FALSE(window.Was("open navtex 7"));
    EXPECT_EQ(window.step, 17) << "the chart zoomed in";
    window.navtexMarkers = false;
    window.navtexWindow = false;
    Press(at);
    // The record was not cleared between the two presses, so this covers both of them.
    EXPECT_FALSE(window.Was("open navtex 7")) << "markers not drawn";
}

TEST_F(DefaultClicks, TheCurvedEblIsOfferedTheClickAfterTheNavtexMarkersAndBeforeTheChartZooms)
{
    const QPoint at(300, 200);
    window.navtexMarkers = true;
    NavtexAt(7, at);
    // The marker and the curved EBL would both take this click, so the press shows which is asked
    // first.
    window.curvedEblTakes = true;
    Press(at);
    EXPECT_FALSE(window.Was("curved EBL click")) << "the NAVTEX marker first";
    window.calls.clear();
    window.navtexMarkers = false;
    Press(at);
    EXPECT_TRUE(window.Was("curved EBL click"));
    EXPECT_EQ(window.step, 5) << "taken: no zoom";
    EXPECT_FALSE(clicks.State.CentreCursorPending) << "the pointer stays on the handle";
    window.curvedEblTakes = false;
    Press(at + QPoint(1, 0));
    EXPECT_EQ(window.step, 4) << "not taken: the chart zooms in";

    window.curvedEblDrag = true;
    window.overlayPaints = 0;
    clicks.MapBoxMouseMove(310, 210);
    clicks.MapBoxMouseMove(320, 220);
    EXPECT_EQ(window.overlayPaints, 2) << "the dragged line is redrawn on every move";
}

// The Manual Update window's Metrics page takes a click after the curved EBL and before the
// chart zooms, repainting the overlay; a picked vertex is redrawn on every move.
TEST_F(DefaultClicks, TheManualUpdateMetricsPageTakesTheClickBeforeTheChartZooms)
{
    const QPoint at(300, 200);
    window.curvedEblTakes = true;
    window.manualUpdateTakes = true;
    Press(at);
    EXPECT_FALSE(window.Was("manual update click")) << "the curved EBL first";
    window.curvedEblTakes = false;
    window.calls.clear();
    window.overlayPaints = 0;
    Press(at + QPoint(1, 0));
    EXPECT_TRUE(window.Was("manual update click"));
    EXPECT_EQ(window.step, 5) << "taken: no zoom";
    // Only a lower bound is set for the click, while the two moves further down must give exactly
    // one repaint each.
    EXPECT_GE(window.overlayPaints, 1);
    window.manualUpdateTakes = false;
    Press(at + QPoint(2, 0));
    EXPECT_EQ(window.step, 4) << "not taken: the chart zooms in";

    window.manualUpdateVertexPicked = true;
    window.overlayPaints = 0;
    clicks.MapBoxMouseMove(310, 210);
    clicks.MapBoxMouseMove(320, 220);
    EXPECT_EQ(window.overlayPaints, 2) << "the dragged vertex is redrawn on every move";
}

}  // namespace
}  // namespace korvan::chartmanager::clicks
