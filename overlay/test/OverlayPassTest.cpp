// The overlay pass over a real chart view: gating, layer order, the screen copy, the pan offset
// and own ship drawn at its screen point with its heading line, beam line and vector.

#include <QDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "chartview/MapView.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/ShipOffsets.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/OwnShipMarks.h"
#include "overlay/test/OverlayTestWindow.h"

namespace korvan::overlay::test {
namespace {

using chartview::test::ViewHarness;

constexpr ce::GeoPoint kOwn{-910000000, 457000000};  // about 38.3 N, 76.3 W

// Falls back to the working directory when the variable is not set. The folder is not created
// here; the test that saves a picture does that.
std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

// Puts a painter over a real 800 x 800 chart view, a fake window and recording layer painters.
// SetUp resets the shared settings and builds everything for scale 30000; a test that needs
// another scale, chart or position calls Start again. Tests change the window or the painter's
// Frame, run RepaintChart and PaintOverlay, and then look at pixels, recorded copies or layers.
class OverlayPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings are globals of the whole process, so values left by an earlier test would
        // otherwise change what is drawn here.
        core::SettingsBlock = {};
        core::IniGlobals = {};
        // With 1 the own-ship circles are drawn even while the heading is good; with 0 they wait
        // for a heading loss.
        core::SettingsBlock.shipsign = 1;
        core::SettingsBlock.boat_width = 30;
        core::HullToBow = 120;
        core::HullToStern = 30;
        // A 150 m hull: bow tip, shoulders, stern corners (distances in NM from the conning point).
        core::HullOutlineDistance = {120 / 1852.0, 110 / 1852.0, 33 / 1852.0, 33 / 1852.0, 110 / 1852.0};
        // Radians from the bow, matched by index with the distances above. A stern corner at 33 m
        // and 2.67 lies 33 x sin 2.67 = 15 m to the side, half the 30 m beam, and about 29 m aft.
        core::HullOutlineAngle = {0.0, 0.136, 2.67, -2.67, -0.136};
        core::OverlayDirtyRectValid = false;
        core::ScreenWidth = 1280;
        core::ScreenHeight = 1024;
        Start(nullptr, 30000);
    }
    void TearDown() override
    {
        core::ScreenWidth = 0;
        core::ScreenHeight = 0;
    }
    // Replaces the view, the window and the painter, so whatever a test set on the window or the
    // Frame before this call is gone. The recording painters and the core settings are kept.
    void Start(std::shared_ptr<ce::Database> db, double scale, ce::GeoPoint own = kOwn)
    {
        // Kept for OwnShipPoint, which therefore gives the starting position even if a test later
        // moves window->own.position.
        at = own;
        harness = std::make_unique<ViewHarness>(QSize(800, 800));
        harness->start(db, own, scale);
        window = std::make_unique<TestWindow>(&harness->view);
        window->chartScale = scale;
        window->own.position = own;
        window->own.positionValid = true;
        window->own.conning = own;
        window->own.heading = 90;
        window->own.headingCounter = 10;
        window->own.headingSensorCurrent = true;
        // Course north and heading east differ on purpose: the vector and the heading line then
        // run in different directions and can be checked separately.
        window->own.courseOverGround = 0;
        window->own.speedOverGround = 10;
        // The window keeps a pointer to the fixture's field, so the field must outlive the window.
        window->own.rateOfTurn = &rateOfTurn;
        // At 10 knots, 6 minutes make a vector of 10 x 6 / 60 = 1 NM.
        window->own.vectorMinutes = 6;
        painter = std::make_unique<OverlayPainter>(*window, painters);
        painter->Frame().palette = PaletteOfScheme(0);
        // Colour values hold red in the lowest byte, then green, then blue.
        painter->Frame().palette.SHIPS = 0x000000FF;  // red, to find it among the chart's colours
    }
    // A failed conversion is recorded as a test failure, but the helper still returns, with the
    // point left as it was.
    QPoint OwnShipPoint() const
    {
        QPoint p;
        EXPECT_TRUE(harness->view.GeoToScreen(at, p));
        return p;
    }
    // The colour must match exactly, so a pixel blended with its surroundings does not count.
    bool IsShips(QPoint p) const { return painter->OverlayImage().pixelColor(p) == QColor(255, 0, 0); }
    // Takes the two rows in either order and includes both.
    int ShipsPixelsInColumn(int x, int fromY, int toY) const
    {
        int count = 0;
        for (int y = std::min(fromY, toY); y <= std::max(fromY, toY); ++y) count += IsShips({x, y});
        return count;
    }

    float rateOfTurn = 0;
    ce::GeoPoint at = kOwn;
    // Members are destroyed in reverse order: the painter goes before the painters and the window
    // it refers to, and the window before the view it points into.
    std::unique_ptr<ViewHarness> harness;
    std::unique_ptr<TestWindow> window;
    RecordingPainters painters;
    std::unique_ptr<OverlayPainter> painter;
};

TEST_F(OverlayPass, DrawsNothingBeforeSettingsOrWithoutChartScale)
{
    // Each condition is tried with the other one met. The pass has to give up so early that no
    // layer runs and not even the bitmap exists.
    window->settingsLoaded = false;
    painter->PaintOverlay(true);
    window->settingsLoaded = true;
    window->chartScale = 0;
    painter->PaintOverlay(true);
    EXPECT_TRUE(window->copies.empty());
    EXPECT_TRUE(painters.layers.empty());
    EXPECT_TRUE(painter->OverlayImage().isNull());
}

TEST_F(OverlayPass, TickPassesDuringReplayOrTheHoldOffEndTheMinuteAndTheMarkRequestWithoutAPoint)
{
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "hold-off");
        window->replay = replay;
        // No delay during replay, so each round has just one reason for not recording.
        window->recordingDelaySeconds = replay ? 0 : 5;
        window->forcedPoint = true;
        window->minute = replay ? 7 : 8;
        // Differs from both minutes used here, so a point would be due in either round if
        // recording were allowed.
        core::SettingsBlock.last_track_minute = 3;
        painter->PaintOverlay(true);
        EXPECT_EQ(window->storedPoints, 0);
        EXPECT_FALSE(window->forcedPoint);  // an F9 mark pressed meanwhile does not mark a later point
        EXPECT_EQ(core::SettingsBlock.last_track_minute, window->minute);
    }
    // Once recording resumes within that minute, no point is taken for it.
    window->replay = false;
    window->recordingDelaySeconds = 0;
    // The window is still at minute 8, which the hold-off pass stored as the last track minute,
    // and the mark request is gone, so nothing is due.
    painter->PaintOverlay(true);
    EXPECT_EQ(window->storedPoints, 0);
}

TEST_F(OverlayPass, RunsTheOtherPaintersInTheFixedOrderAndSkipsOwnDataLayersUntilReady)
{
    // The chart layer is painted here and not again by the overlay pass, hence the single chart
    // pass expected below.
    painter->RepaintChart();
    painter->PaintOverlay(false);
    // Every layer but the own-ship ones drawn here, in ascending order; the own-ship symbol's
    // layer also runs its painter (the docking data).
    ASSERT_EQ(painters.layers.size(), size_t(kOverlayLayerCount - 6));
    EXPECT_TRUE(std::is_sorted(painters.layers.begin(), painters.layers.end()));
    EXPECT_EQ(painters.layers.front(), OverlayLayer::AnchorDropPlanning);
    EXPECT_EQ(painters.layers.back(), OverlayLayer::WeatherValues);
    EXPECT_EQ(painters.chartLayerPasses, 1);

    // The recorder appends across passes, so the second pass needs an empty list.
    painters.layers.clear();
    window->ownDataReady = false;
    painter->PaintOverlay(false);
    for (OverlayLayer layer : painters.layers)
        EXPECT_TRUE(layer < kFirstOwnShipDataLayer || layer > kLastOwnShipDataLayer) << LayerName(layer);
    // Skipping the own-ship data range must not end the pass: the layers after it still run.
    EXPECT_EQ(painters.layers.back(), OverlayLayer::WeatherValues);
}

namespace {
// Keeps what the last call received, so a test can tell that the table passed the tick flag and a
// usable canvas through unchanged.
class CountingLayer : public LayerPainter {
public:
    void Paint(OverlayCanvas& on, bool tick) override
    {
        ++calls;
        lastTick = tick;
        sawBitmap = !on.bitmap.isNull();
    }
    int calls = 0;
    bool lastTick = false;
    bool sawBitmap = false;
};
class CountingChartImage : public ChartImageLayerPainter {
public:
    void PaintChartLayer(QPainter&, bool) override { ++passes; }
    void DrawTrackTimeLabel(QPainter&, QPoint, int, int32_t, int) override {}
    int passes = 0;
};
}  // namespace

// The table refers to the painters given to it, which is why the counters of these local objects
// can be read after the pass. The chart image painter is set apart from the layers and does not
// shorten the list of unset ones.
TEST_F(OverlayPass, TheLayerTableSendsEachLayerToItsOwnPainterAndListsTheLayersWithout)
{
    OverlayLayerTable table;
    EXPECT_EQ(table.Unset().size(), size_t(kOverlayLayerCount));
    CountingLayer targets, weather;
    CountingChartImage chartImage;
    table.Set(OverlayLayer::Targets, targets);
    table.Set(OverlayLayer::WeatherValues, weather);
    table.SetChartImage(chartImage);
    const auto unset = table.Unset();
    ASSERT_EQ(unset.size(), size_t(kOverlayLayerCount - 2));
    EXPECT_TRUE(std::is_sorted(unset.begin(), unset.end()));
    EXPECT_EQ(std::count(unset.begin(), unset.end(), OverlayLayer::Targets), 0);
    // WeatherValues is the last layer of all and has a painter, so the unset list ends one layer
    // earlier.
    EXPECT_EQ(unset.back(), OverlayLayer::WaypointAlternatives);

    OverlayPainter overTable(*window, table);
    overTable.RepaintChart();
    // Most layers have no painter here, and the pass must get through them without failing.
    overTable.PaintOverlay(true);
    EXPECT_EQ(chartImage.passes, 1);
    EXPECT_EQ(targets.calls, 1);
    EXPECT_TRUE(targets.lastTick);
    EXPECT_TRUE(targets.sawBitmap);
    EXPECT_EQ(weather.calls, 1);
}

TEST_F(OverlayPass, CopiesTheWholeChartAfterARepaintThenOnlyWhatMoved)
{
    painter->RepaintChart();
    // RepaintChart itself takes back the pending request; otherwise the next check would repaint
    // the chart once more.
    EXPECT_FALSE(core::OverlayRepaintPending);
    painter->PaintOverlay(true);
    ASSERT_EQ(window->copies.size(), 1u);
    EXPECT_EQ(window->copies.back(), QRect(0, 0, 800, 800));
    painter->PaintOverlay(true);  // the previous frame was whole
    // The pass before still had to cover the whole previous frame, so this is the first one whose
    // copy can be small.
    painter->PaintOverlay(true);
    const QRect last = window->copies.back();
    // The limit is a quarter of the chart, 160000 pixels. The copy must still hold the own-ship
    // point and the tip of its vector.
    EXPECT_LT(last.width() * last.height(), 800 * 800 / 4);
    EXPECT_TRUE(last.contains(OwnShipPoint()));
    EXPECT_TRUE(last.contains(painter->Frame().vectorEnd));

    window->wholeEachTick = true;
    painter->PaintOverlay(true);
    EXPECT_EQ(window->copies.back(), QRect(0, 0, 800, 800));
}

TEST_F(OverlayPass, ARepaintAfterTheChartMovedUnderARouteBeingDrawnPutsThePointerWhereTheRouteGoesOn)
{
    // Waypoints 0 and 1 a mile apart on course 090, waypoint 2 placed last, `legNm` on from 1.
    struct Case {
        bool requested;
        int32_t state, count, pointsPlaced;
        double legNm;
        std::optional<double> beyondNm;  // where the pointer goes past waypoint 2, on course 090
    };
    const Case cases[] = {
        {true, 2, 3, 3, 0.0, 0.01},  // a leg of length 0: the shortest step
        {true, 2, 3, 3, 1.0, 0.1},   // a tenth of the leg
        {false, 2, 3, 3, 1.0, {}},
        {true, 3, 3, 3, 1.0, {}},    // edited, not drawn
        {true, 2, 2, 2, 1.0, {}},    // two waypoints only
        {true, 2, 3, 4, 1.0, {}},    // the points placed run past the route
    };
    for (const Case& c : cases) {
        core::R_typ& route = window->route;
        // The cases share one window, so the route, the recorded moves and the request flag are
        // set anew for each.
        route = {};
        route.state = c.state;
        route.count = c.count;
        ce::GeoPoint p[3]{};
        // Directions are radians from north: -pi/2 is west, so the leg from waypoint 0 to waypoint
        // 1 runs on course 090.
        ce::geo::DirPosComputation(kOwn, p[0], -M_PI / 2, 1.0);
        p[1] = kOwn;
        ce::geo::DirPosComputation(kOwn, p[2], M_PI / 2, c.legNm);
        // Each distance belongs to the leg that starts at that waypoint; the last waypoint starts
        // none and has 0.
        const double legs[3] = {1.0, c.legNm, 0.0};
        for (int i = 0; i < 3; ++i) {
            route.waypoints[i].lon = p[i].lon;
            route.waypoints[i].lat = p[i].lat;
            route.waypoints[i].legDistance = legs[i];
            route.waypoints[i].legCourse = 90.0;
        }
        window->pointsPlaced = c.pointsPlaced;
        window->pointerMoves.clear();
        painter->Frame().placeCursorOnRouteRequested = c.requested;
        painter->RepaintChart();
        // The second repaint must not move the pointer again: the request is used up by the first,
        // even when the case gives no move.
        painter->RepaintChart();  // once for each request
        EXPECT_FALSE(painter->Frame().placeCursorOnRouteRequested);
        if (!c.beyondNm) {
            EXPECT_TRUE(window->pointerMoves.empty()) << c.state << " " << c.count << " " << c.pointsPlaced;
            continue;
        }
        ce::GeoPoint beyond{};
        ce::geo::DirPosComputation(p[2], beyond, M_PI / 2, *c.beyondNm);
        QPoint expected;
        ASSERT_TRUE(harness->view.GeoToScreen(beyond, expected));
        QPoint last;
        ASSERT_TRUE(harness->view.GeoToScreen(p[2], last));
        // At this scale 0.01 NM is only a few pixels. This makes sure the step does not round
        // away, which would let a pointer left on the waypoint pass.
        EXPECT_GT(expected.x(), last.x()) << "beyond the last waypoint";
        ASSERT_EQ(window->pointerMoves.size(), 1u) << c.legNm;
        EXPECT_EQ(window->pointerMoves.front(), expected) << c.legNm;
    }
}

TEST_F(OverlayPass, DrawsOwnShipWithHeadingLineBeamLineAndVector)
{
    painter->RepaintChart();
    painter->PaintOverlay(true);
    const QPoint own = OwnShipPoint();
    EXPECT_EQ(painter->Frame().ownShip, own);
    const float ppnm = painter->Frame().pixelsPerNm;
    // The pixel distances used below suit this scale: the vector has to be well longer than the 40
    // pixels left out at its start.
    ASSERT_GT(ppnm, 150.0f);
    ASSERT_LT(ppnm, 350.0f);

    // Circle form (the beam is far below 3 mm): the outer circle crosses the line to the left.
    const int outer = std::max(12, MmPixels(painter->Frame(), 3.0));
    // Rounding may put the circle's edge on either of two neighbouring pixels.
    EXPECT_TRUE(IsShips(own + QPoint(-outer, 0)) || IsShips(own + QPoint(-outer - 1, 0)));
    // Heading 090: the 260 pixel heading line runs to the right, the beam line up and down 30.
    EXPECT_EQ(painter->Frame().headingLineEnd, own + QPoint(260, 0));
    EXPECT_TRUE(IsShips(own + QPoint(200, 0)));
    EXPECT_FALSE(IsShips(own + QPoint(265, 0)));
    EXPECT_TRUE(IsShips(own + QPoint(0, 28)));
    // Course 000 at 10 kn for 6 minutes: a dashed vector of one nautical mile northwards.
    ce::GeoPoint end{};
    ce::geo::DirPosComputation_f(kOwn, end, 0.0f, 1.0f);
    QPoint expectedEnd;
    ASSERT_TRUE(harness->view.GeoToScreen(end, expectedEnd));
    EXPECT_EQ(painter->Frame().vectorEnd, expectedEnd);
    EXPECT_NEAR(own.y() - expectedEnd.y(), ppnm, 2.0);
    // Starts 40 pixels from own ship to stay clear of the circles and the 30 pixel beam line. A
    // dashed line leaves gaps, so a third of the rows is enough.
    EXPECT_GT(ShipsPixelsInColumn(own.x(), own.y() - 40, expectedEnd.y() + 2), (own.y() - expectedEnd.y() - 40) / 3);
    // Beyond the tip nothing may be painted; the first few pixels are left out because of the
    // line's own end.
    EXPECT_EQ(ShipsPixelsInColumn(own.x(), expectedEnd.y() - 4, expectedEnd.y() - 40), 0);

    // Twice the vector time: twice the length.
    window->own.vectorMinutes = 12;
    // No chart repaint is needed: the vector is worked out again in each overlay pass.
    painter->PaintOverlay(true);
    EXPECT_NEAR(own.y() - painter->Frame().vectorEnd.y(), 2 * ppnm, 3.0);
}

TEST_F(OverlayPass, HeadingLossShowsCirclesAndHidesTheHeadingLine)
{
    // Without this the circles would be there all along and their appearance would prove nothing.
    core::SettingsBlock.shipsign = 0;
    painter->RepaintChart();
    painter->PaintOverlay(true);
    const QPoint own = OwnShipPoint();
    const int outer = std::max(12, MmPixels(painter->Frame(), 3.0));
    EXPECT_FALSE(IsShips(own + QPoint(-outer, 0)));
    // A counter of 0 stands for a lost heading. The circles take over and the heading line, 260
    // pixels long before, must be gone at 200.
    window->own.headingCounter = 0;
    painter->PaintOverlay(true);
    EXPECT_TRUE(IsShips(own + QPoint(-outer, 0)) || IsShips(own + QPoint(-outer - 1, 0)));
    EXPECT_FALSE(IsShips(own + QPoint(200, 0)));
}

TEST_F(OverlayPass, SwitchesToTheTrueScaleOutlineWhenTheBeamReachesThreeMillimetres)
{
    // Permits the hull outline; the size on the chart then decides. A 30 m beam is 1 mm at 1:30000
    // and 10 mm at 1:3000, either side of the 3 mm limit.
    core::SettingsBlock.shipoutline = 1;
    core::SettingsBlock.shipsign = 0;
    window->own.headingCounter = 0;  // no circles from the heading rule; the sensor itself reports
    painter->RepaintChart();
    painter->PaintOverlay(true);
    EXPECT_FALSE(OutlineForm(painter->Frame(), window->own, false));

    Start(nullptr, 3000);
    // The new window again has a good heading, so with shipsign 0 no circles are due from a
    // heading loss either.
    core::SettingsBlock.shipoutline = 1;
    core::SettingsBlock.shipsign = 0;
    painter->RepaintChart();
    painter->PaintOverlay(true);
    ASSERT_TRUE(OutlineForm(painter->Frame(), window->own, false));
    // Heading 090: the bow tip lies 120 m east of the conning point.
    const QPoint own = OwnShipPoint();
    const int bow = int(std::lround(120 / 1852.0 * painter->Frame().pixelsPerNm));
    EXPECT_NEAR(painter->Frame().outline[0].x() - own.x(), bow, 2);
    EXPECT_NEAR(painter->Frame().outline[0].y(), own.y(), 2);
    // The five hull points are followed by the first one again, which closes the outline.
    EXPECT_EQ(painter->Frame().outline[5], painter->Frame().outline[0]);
    EXPECT_TRUE(IsShips(painter->Frame().outline[0]));
    // No circles in the outline form (astern of own ship lies the inside of the hull).
    const int outer = std::max(12, MmPixels(painter->Frame(), 3.0));
    EXPECT_FALSE(IsShips(own + QPoint(-outer, 0)));
}

TEST_F(OverlayPass, TheOwnShipDangerCheckZoneIsDrawnDottedOnlyWhileTheCheckFoundADanger)
{
    painter->Frame().palette.SYTRK = 0x0000FF00;  // green
    // A zone 0.5 NM ahead of own ship and 0.2 NM to each side (heading 090).
    std::vector<ce::GeoPoint> zone(5);
    // Bearing in degrees and distance in NM from own ship: left side, ahead, right side, then the
    // first corner twice, which closes the shape and fills the five points.
    const std::array<std::pair<double, double>, 5> corners{
        {{0.0, 0.2}, {90.0, 0.5}, {180.0, 0.2}, {0.0, 0.2}, {0.0, 0.2}}};
    for (size_t i = 0; i < zone.size(); ++i)
        ce::geo::DirPosComputation(kOwn, zone[i], corners[i].first * M_PI / 180.0, corners[i].second);
    QPoint north, east;
    ASSERT_TRUE(harness->view.GeoToScreen(zone[0], north));
    ASSERT_TRUE(harness->view.GeoToScreen(zone[1], east));
    // Samples 19 inner points of the side from the north corner to the east one, each with the
    // pixel above and below it since a sloped line may round either way. The count can therefore
    // reach 57 at most.
    const auto greenAlongTheFirstSide = [&] {
        int n = 0;
        for (int i = 1; i < 20; ++i) {
            const QPoint p = north + (east - north) * i / 20;
            for (int d = -1; d <= 1; ++d)
                n += painter->OverlayImage().pixelColor(p + QPoint(0, d)) == QColor(0, 255, 0);
        }
        return n;
    };
    // The area alone must not be enough: it is given here while the check has found no danger.
    window->own.dangerCheckArea = zone;
    painter->RepaintChart();
    painter->PaintOverlay(false);
    EXPECT_EQ(greenAlongTheFirstSide(), 0) << "no danger found: no zone";

    // Only the flag changes, so the zone must appear with the next pass without a chart repaint.
    window->own.dangerCheckFoundDanger = true;
    painter->PaintOverlay(false);
    const int dotted = greenAlongTheFirstSide();
    EXPECT_GT(dotted, 3);
    EXPECT_LT(dotted, 19 * 3) << "dotted, not solid";

    // The area and the danger flag stay set, so the zone can disappear only because the position
    // is no longer valid.
    window->own.positionValid = false;
    painter->RepaintChart();
    painter->PaintOverlay(false);
    EXPECT_EQ(greenAlongTheFirstSide(), 0) << "own ship not known";
}

TEST_F(OverlayPass, ChartDragOfTheChartFillsTheUncoveredAreaAndCopiesEverything)
{
    painter->RepaintChart();
    // The chart moves 100 pixels to the right and uncovers columns 0 to 99; the pixel checked at x
    // = 50 lies in that strip and must have the background colour, not old chart.
    painter->Frame().OverlayPanOffset = QPoint(100, 0);
    window->dragKind = 0;
    painter->PaintOverlay(false);
    EXPECT_EQ(painter->OverlayImage().pixelColor(50, 400), ToQColor(painter->Frame().palette.CHGRF));
    EXPECT_EQ(window->copies.back(), QRect(0, 0, 800, 800));
    // A repaint while the chart is dragged keeps the pan offset.
    painter->RepaintChart();
    EXPECT_EQ(painter->Frame().OverlayPanOffset, QPoint(100, 0));
}

TEST_F(OverlayPass, APainterFailureLeavesTheLockAndSkipsTheScreenCopy)
{
    painter->RepaintChart();
    // Throws in the middle of the pass, while the lock is held, to show that it is released on the
    // way out and that a half-drawn overlay never reaches the screen.
    painters.throwAt = OverlayLayer::Targets;
    EXPECT_THROW(painter->PaintOverlay(true), std::runtime_error);
    EXPECT_TRUE(window->copies.empty());
    EXPECT_TRUE(painter->OverlayLock.try_lock());
    // A successful try_lock takes the lock, so it has to be given back.
    painter->OverlayLock.unlock();
}

TEST_F(OverlayPass, CopiesTakenBetweenPassesStayAsTheyWereWhileTheBitmapsMoveOn)
{
    painters.drawChart = [](QPainter& chart) { chart.fillRect(QRect(0, 0, 40, 40), Qt::red); };
    painter->RepaintChart();
    painter->PaintOverlay(true);
    const QImage overlay = painter->OverlayImage();
    const QImage chart = painter->ChartImage();
    // Plain QImage copies share their pixels until one of them is written to, while copy() gives
    // pixels of its own. Comparing the two later shows whether a pass painted into pixels that a
    // caller still holds.
    const QImage overlayPixels = overlay.copy(), chartPixels = chart.copy();
    ASSERT_EQ(chart.pixelColor(20, 20), QColor(Qt::red));

    painters.drawChart = [](QPainter& chart) { chart.fillRect(QRect(0, 0, 40, 40), Qt::blue); };
    painter->RepaintChart();
    // 20000 units are about 0.1 NM of latitude, some 15 to 35 pixels at this scale: enough for the
    // overlay to differ.
    window->own.position.lat += 20000;  // own ship moves up the screen
    painter->PaintOverlay(true);
    painter->PaintOverlay(true);

    EXPECT_EQ(painter->ChartImage().pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(painter->OverlayImage().pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_NE(painter->OverlayImage(), overlayPixels) << "own ship moved";
    EXPECT_EQ(chart, chartPixels);
    EXPECT_EQ(overlay, overlayPixels);

    // The screen copy paints the overlay as it now is.
    QImage screen(painter->BitmapSize(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter onto(&screen);
    // Covers columns and rows 10 to 39, so (20, 20) gets the blue of the chart and (5, 5) keeps
    // the black fill.
    painter->DrawOverlay(onto, QRect(10, 10, 30, 30));
    onto.end();
    EXPECT_EQ(screen.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(5, 5), QColor(Qt::black));
}

// ... but for the chart canvas's font: the label font, which the chart layer writes with first.
TEST_F(OverlayPass, EveryPassAndRepaintStartsItsPaintersAsNewlyOpened)
{
    // The flags and the opacity start at values that the checks reject, so a state that was never
    // read cannot pass.
    struct Seen {
        bool identity = false, clipped = true, defaultPen = false, noBrush = false, sourceOver = false;
        qreal opacity = 0;
        QPainter::RenderHints hints;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QFont font;
    };
    auto look = [](QPainter& p) {
        return Seen{p.transform().isIdentity(),
                    p.hasClipping(),
                    p.pen() == QPen(),
                    p.brush().style() == Qt::NoBrush,
                    p.compositionMode() == QPainter::CompositionMode_SourceOver,
                    p.opacity(),
                    p.renderHints(),
                    p.layoutDirection(),
                    p.font()};
    };
    // Changes each property that `look` reads, so anything left over would show in the next pass.
    // Text antialiasing is switched off because a new painter has it on.
    auto spoil = [](QPainter& p) {
        p.translate(200, 200);
        p.rotate(30);
        p.setClipRect(QRect(0, 0, 1, 1));
        p.setPen(QPen(Qt::red, 9));
        p.setBrush(Qt::green);
        p.setCompositionMode(QPainter::CompositionMode_Xor);
        p.setOpacity(0.2);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setLayoutDirection(Qt::RightToLeft);
        p.setFont(QFont("DejaVu Serif", 40));
    };
    QImage probe(8, 8, QImage::Format_RGB32);
    QPainter fresh(&probe);
    // Hints, direction and font are compared with a painter that was really just opened, not with
    // fixed values, since they can depend on the platform.
    const Seen opened = look(fresh);
    std::vector<Seen> seen, seenChart;
    painters.draw = [&](OverlayLayer layer, OverlayCanvas& on) {
        if (layer != OverlayLayer::Targets) return;
        // Look first, then spoil: the state recorded must be the one the pass handed over.
        seen.push_back(look(on.canvas));
        spoil(on.canvas);
    };
    painters.drawChart = [&](QPainter& chart) {
        seenChart.push_back(look(chart));
        spoil(chart);
    };
    // Two rounds are needed: the first leaves the spoiled state behind and the second shows
    // whether it was cleared.
    for (int pass = 0; pass < 2; ++pass) {
        painter->RepaintChart();
        painter->PaintOverlay(true);
    }
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_EQ(seenChart.size(), 2u);
    for (const auto* list : {&seen, &seenChart})
        for (const Seen& s : *list) {
            EXPECT_TRUE(s.identity);
            EXPECT_FALSE(s.clipped);
            EXPECT_TRUE(s.defaultPen);
            EXPECT_TRUE(s.noBrush);
            EXPECT_TRUE(s.sourceOver);
            EXPECT_EQ(s.opacity, 1.0);
            EXPECT_EQ(s.hints, opened.hints);
            EXPECT_EQ(s.direction, opened.direction);
            EXPECT_EQ(s.font, list == &seen ? opened.font : LabelFont(painter->Frame().displaySizeFactor));
        }
}

TEST_F(OverlayPass, TheBitmapsAreNotReadInsideThePassNorTheChartUnderItOutside)
{
    painter->RepaintChart();
    // Outside a pass the chart under the overlay may not be read, even though a repaint has just
    // made one.
    EXPECT_THROW(painter->ChartImageInPass(), std::logic_error);
    QSize chartInPass;
    painters.draw = [&](OverlayLayer layer, OverlayCanvas&) {
        if (layer != OverlayLayer::Targets) return;
        // Allowed at this point because the pass is running. The next call asks for the finished
        // overlay from inside the pass and throws, which ends the pass before the screen copy.
        chartInPass = painter->ChartImageInPass().size();
        (void)painter->OverlayImage();
    };
    EXPECT_THROW(painter->PaintOverlay(true), std::logic_error);
    EXPECT_EQ(chartInPass, QSize(800, 800));
    EXPECT_TRUE(window->copies.empty());
    // The lock is free again and the bitmaps read.
    painters.draw = nullptr;
    EXPECT_FALSE(painter->OverlayImage().isNull());
    EXPECT_THROW(painter->ChartImageInPass(), std::logic_error);
}

TEST_F(OverlayPass, ReviewPictureOfOwnShipOnTheNoaaChart)
{
    const auto db = chartview::test::noaaDatabase();
    // The chart data is not part of every setup; without it the test is skipped instead of
    // failing.
    if (!db) GTEST_SKIP() << "KORVAN_SHARED_DATA with enc-noaa/US4MD81M is missing";
    Start(db, 15000, chartview::test::firstCellCentre(*db));
    // The chart has to be ready before it is painted, or the picture would lack it.
    ASSERT_TRUE(harness->waitForScene());
    window->own.rateOfTurn = &rateOfTurn;
    painter->RepaintChart();
    painter->PaintOverlay(true);
    const QPoint own = OwnShipPoint();
    EXPECT_TRUE(IsShips(own + QPoint(200, 0)));
    std::filesystem::create_directories(ReviewFolder());
    const auto file = ReviewFolder() / "overlay-own-ship-noaa.png";
    // Only the saving is checked; the picture itself is there to be looked at.
    EXPECT_TRUE(painter->OverlayImage().save(QString::fromStdString(file.string())));
}

}  // namespace
}  // namespace korvan::overlay::test
