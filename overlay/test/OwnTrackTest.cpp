// Own track recording through the overlay pass: the distance threshold, a point a minute or by
// movement, the ring and its wrap, forced points, the trip distance, and the live segment that
// follows own ship on the overlay and in the chart image.

#include <gtest/gtest.h>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OwnTrack.h"
#include "overlay/test/OverlayTestWindow.h"

namespace korvan::overlay::test {
namespace {

constexpr ce::GeoPoint kStart{-910000000, 457000000};

TEST(OwnTrackThreshold, ShrinksWithTheCourseChange)
{
    const std::pair<double, int> cases[] = {{0, 160},  {3.9, 160}, {4, 80},   {5.9, 80}, {6, 40},
                                            {13.4, 20}, {13.5, 10}, {19.9, 10}, {20, 5},  {25, 5}};
    for (const auto& [change, pixels] : cases) EXPECT_EQ(TrackThresholdPixels(change), pixels) << change;
}

class OwnTrackPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::SettingsBlock = {};
        core::SettingsBlock.last_track_minute = -1;  // no pass yet
        core::IniGlobals = {};
        core::ScreenWidth = 1280;
        core::ScreenHeight = 1024;
        harness.start(nullptr, kStart, 30000);
        window.own.position = kStart;
        window.own.positionValid = true;
        window.own.conning = kStart;
        window.own.courseOverGround = 90;
        window.own.speedOverGround = 10;
        window.own.rateOfTurn = &rate;
        window.track.trackButtonDown = true;
        painter.Frame().palette = PaletteOfScheme(0);
        painter.Frame().palette.PSTRK = 0x0000FF00;  // green
        painter.RepaintChart();
    }
    void TearDown() override
    {
        core::ScreenWidth = 0;
        core::ScreenHeight = 0;
    }
    void MoveEast(double nm)
    {
        ce::GeoPoint next{};
        ce::geo::DirPosComputation(window.own.position, next, M_PI / 2, nm);
        window.own.position = window.own.conning = next;
    }

    float rate = 0;
    chartview::test::ViewHarness harness{QSize(800, 600)};
    TestWindow window{&harness.view};
    RecordingPainters painters;
    OverlayPainter painter{window, painters};
};

TEST_F(OwnTrackPass, StoresAPointEachMinuteAndByMovementWithThePrecisionOption)
{
    window.size = QSize(800, 600);
    painter.PaintOverlay(true);  // the first pass: a new minute
    EXPECT_EQ(window.storedPoints, 1);
    MoveEast(1.0);  // far more than 160 pixels
    painter.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, 1);
    window.minute = 1;
    painter.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, 2);

    core::IniGlobals.increase_track_precision = true;
    MoveEast(1.0);
    painter.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, 3);
    painter.PaintOverlay(true);  // not moved since
    EXPECT_EQ(window.storedPoints, 3);
}

// The minute of the last pass is kept in the settings block: a painter started anew (the next
// run, its block restored) takes no second point in that minute, and the next minute's point.
TEST_F(OwnTrackPass, ARestartWithinTheMinuteOfTheLastPointStoresNoSecondPointForIt)
{
    window.minute = 17;
    painter.PaintOverlay(true);
    ASSERT_EQ(window.storedPoints, 1);
    EXPECT_EQ(core::SettingsBlock.last_track_minute, 17);

    OverlayPainter restarted{window, painters};
    restarted.Frame().palette = painter.Frame().palette;
    restarted.RepaintChart();
    restarted.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, 1);
    window.minute = 18;
    restarted.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, 2);
}

TEST_F(OwnTrackPass, AForcedPointGoesToTheRingEvenWhenStoppedButNotToTheStoredTrack)
{
    painter.PaintOverlay(true);
    const int stored = window.storedPoints;
    const int32_t index = core::SettingsBlock.track_ring_index;
    window.own.speedOverGround = 0.2f;
    window.forcedPoint = true;
    painter.PaintOverlay(true);
    EXPECT_EQ(window.storedPoints, stored);
    EXPECT_EQ(core::SettingsBlock.track_ring_index, index + 1);
    EXPECT_EQ(core::SettingsBlock.track_point_flags[index], 1);
    EXPECT_EQ(core::SettingsBlock.OwnTrackRing[index].sogX10, 2);
    EXPECT_EQ(core::SettingsBlock.OwnTrackRing[index].lat, kStart.lat);
    EXPECT_FALSE(window.forcedPoint);
    EXPECT_EQ(painters.labels.back(), 3);  // the forced point's label
}

TEST_F(OwnTrackPass, TheRingWrapsAfterItsLastEntry)
{
    core::SettingsBlock.track_ring_index = core::kTrackRingSize - 1;
    window.forcedPoint = true;
    painter.PaintOverlay(true);
    EXPECT_EQ(core::SettingsBlock.track_ring_index, 0);
    EXPECT_EQ(core::SettingsBlock.OwnTrackRing[core::kTrackRingSize - 1].cogX10, 900);
}

// As in the running program: own ship moves a little between the many passes of a minute, and
// only the minute's pass stores a point; the distance run is the way between the stored points.
TEST_F(OwnTrackPass, TripDistanceGrowsByTheStepsBetweenStoredPointsButNotByAJump)
{
    painter.PaintOverlay(true);  // the first point
    ASSERT_EQ(window.storedPoints, 1);
    for (int minute = 1; minute <= 2; ++minute) {
        for (int pass = 0; pass < 50; ++pass) {
            MoveEast(0.005);
            painter.PaintOverlay(pass % 10 == 0);  // the live segment's end follows own ship
        }
        window.minute = minute;
        painter.PaintOverlay(true);
    }
    EXPECT_EQ(window.storedPoints, 3);
    EXPECT_NEAR(core::SettingsBlock.current_track_distance, 0.5, 0.01);
    MoveEast(12);
    window.minute = 3;
    painter.PaintOverlay(true);
    EXPECT_NEAR(core::SettingsBlock.current_track_distance, 0.5, 0.01);
    EXPECT_EQ(window.storedPoints, 4) << "the point after a jump is stored, its step not counted";
}

TEST_F(OwnTrackPass, TheLiveSegmentFollowsOwnShipOnTheOverlayAndInTheChartImage)
{
    const QColor green(0, 255, 0);
    painter.PaintOverlay(false);
    const QPoint from = painter.Frame().ownShip;
    EXPECT_NE(painter.ChartImage().pixelColor(from + QPoint(-20, 0)), green);  // no segment from nowhere
    MoveEast(0.3);
    painter.PaintOverlay(false);
    const QPoint to = painter.Frame().ownShip;
    ASSERT_GT(to.x() - from.x(), 50);
    const QPoint middle((from.x() + to.x()) / 2, from.y());
    EXPECT_EQ(painter.ChartImage().pixelColor(middle), green);
    EXPECT_EQ(painter.OverlayImage().pixelColor(middle), green);
    // Two pixels wide.
    EXPECT_TRUE(painter.OverlayImage().pixelColor(middle + QPoint(0, 1)) == green ||
                painter.OverlayImage().pixelColor(middle - QPoint(0, 1)) == green);

    // After a chart repaint the next segment starts where the track ended, not at the screen
    // point the end had on the previous chart.
    ASSERT_TRUE(harness.view.SetCenter(window.own.position));
    painter.RepaintChart();
    MoveEast(0.3);
    painter.PaintOverlay(false);
    EXPECT_EQ(painter.ChartImage().pixelColor(painter.Frame().ownShip - QPoint(20, 0)), green);
}

}  // namespace
}  // namespace korvan::overlay::test
