// Range circles drawn as true circles on the earth: the bearings walked for a centre in and out
// of view, the drawn runs on the chart area only, the pan offset and dashed wide pens.

#include <gtest/gtest.h>

#include <cmath>

#include "overlay/navtools/GeoCircle.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

TEST(GeoCircleWalk, CoversTheWholeCircleInViewAndOnlyTheCornerBearingsOutOfView)
{
    // The corners are the bearings in degrees from the circle's centre to the four corners of the
    // view, in no particular order; they are left empty where the centre is in view.
    struct Case {
        const char* what;
        bool inArea;
        std::array<double, 4> corners;
        double b;
        GeoCircleWalk expected;
    };
    // In view the walk starts opposite b (90 gives 270), and 73 points 5 degrees apart close the
    // circle, as 72 x 5 = 360. Out of view it starts at an edge of the corners' sector, which the
    // step divides evenly: 150 to 210 is 30 steps of 2, 85 to 95 is 9 steps of 10/9. Around north
    // the sector runs from 330 through 0 to 30, so the walk starts at maxDeg. A corner at exactly
    // 0 does not count as wrapping.
    const Case cases[] = {
        {"in view", true, {}, 0, {73, 180, 5, 0, 360, false, false}},
        {"in view, start bearing 90", true, {}, 90, {73, 270, 5, 0, 360, false, false}},
        {"north of the view", false, {150, 170, 210, 190}, 0, {181, 150, 2, 150, 210, true, false}},
        {"far west of a small view", false, {85, 95, 93, 87}, 0, {181, 85, 10.0 / 9, 85, 95, true, false}},
        {"below the view, around north", false, {330, 30, 20, 340}, 0, {181, 330, 2, 30, 330, true, true}},
        {"a corner due north", false, {0, 10, 80, 60}, 45, {181, 0, 80.0 / 40 , 0, 80, true, false}},
    };
    for (const Case& c : cases) {
        const GeoCircleWalk w = PlanGeoCircleWalk(c.inArea, c.corners, c.b);
        EXPECT_EQ(w.points, c.expected.points) << c.what;
        EXPECT_DOUBLE_EQ(w.startDeg, c.expected.startDeg) << c.what;
        EXPECT_DOUBLE_EQ(w.stepDeg, c.expected.stepDeg) << c.what;
        EXPECT_DOUBLE_EQ(w.minDeg, c.expected.minDeg) << c.what;
        EXPECT_DOUBLE_EQ(w.maxDeg, c.expected.maxDeg) << c.what;
        EXPECT_EQ(w.partial, c.expected.partial) << c.what;
        EXPECT_EQ(w.wraps, c.expected.wraps) << c.what;
    }
}

using GeoCircle = NavToolCanvasTest;

TEST_F(GeoCircle, ACircleInViewPassesThroughItsGeodesicPointsAllAround)
{
    {
        // The painter lives only in this block, so painting has ended before the pixels are read
        // below.
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        canvas.setPen(QPen(ToQColor(kToolColour), 1));
        DrawGeoCircle(on, kCentre, 0.5, 0);
    }
    for (int bearing = 0; bearing < 360; bearing += 15)
        EXPECT_TRUE(Near(ScreenAt(kCentre, bearing, 0.5))) << bearing;
    QPoint centre;
    ASSERT_TRUE(harness.view.GeoToScreen(kCentre, centre));
    // A clear middle shows that only the outline is drawn, with no spokes or filling.
    EXPECT_FALSE(Near(centre, 20));
}

TEST_F(GeoCircle, ACentreOutOfViewDrawsTheArcThatCrossesTheViewShiftedByThePanOffset)
{
    // Centre 1.2 NM north of the view centre, radius 1.3 NM: only the southern arc is in view.
    ce::GeoPoint north{};
    ce::geo::DirPosComputation(kCentre, north, 0, 1.2);
    QPoint northScreen;
    ASSERT_TRUE(harness.view.GeoToScreen(north, northScreen));
    // Guards the premise: with the centre inside the view the whole circle would be walked and the
    // partial arc would go untested.
    ASSERT_LT(northScreen.y(), 0);
    frame.OverlayPanOffset = {15, -10};
    {
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        canvas.setPen(QPen(ToQColor(kToolColour), 1));
        DrawGeoCircle(on, north, 1.3, 0);
    }
    // This point lies 1.3 - 1.2 = 0.1 NM south of the view centre, so it is on the bitmap with and
    // without the offset.
    const QPoint south = ScreenAt(north, 180, 1.3);
    EXPECT_TRUE(Near(south + frame.OverlayPanOffset));
    // The arc runs nearly level here, so the 10 pixels upwards of the offset are what clear the
    // unshifted place.
    EXPECT_FALSE(Near(south, 1));
    EXPECT_TRUE(Near(ScreenAt(north, 160, 1.3) + frame.OverlayPanOffset));
}

TEST_F(GeoCircle, NothingIsDrawnForACircleOutsideTheViewOrWithoutARadius)
{
    QPainter canvas(&bitmap);
    OverlayCanvas on = On(canvas);
    canvas.setPen(QPen(ToQColor(kToolColour), 3));
    ce::GeoPoint farAway{};
    ce::geo::DirPosComputation(kCentre, farAway, M_PI / 4, 20);
    DrawGeoCircle(on, farAway, 1, 0);        // wholly outside
    DrawGeoCircle(on, kCentre, 30, 0);       // around the whole view
    DrawGeoCircle(on, kCentre, 0, 0);
    DrawGeoCircle(on, kCentre, -1, 0);
    // Comparisons with NAN are false, so a plain "radius <= 0" test would not stop this one.
    DrawGeoCircle(on, kCentre, NAN, 0);
    canvas.end();
    EXPECT_EQ(ToolPixels(), 0);
}

TEST_F(GeoCircle, ADashedThreePixelPenKeepsItsDashes)
{
    {
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        canvas.setPen(QPen(ToQColor(kToolColour), 3, Qt::DashLine));
        DrawGeoCircle(on, kCentre, 0.6, 0);
    }
    // Along the ring, some samples are inked and some are the gaps between dashes.
    int inked = 0, samples = 0;
    // One sample per degree makes 360, so the bounds below are more than 120 and fewer than 324
    // inked; a solid ring would reach all 360.
    for (double bearing = 0; bearing < 360; bearing += 1, ++samples) inked += Near(ScreenAt(kCentre, bearing, 0.6), 1);
    EXPECT_GT(inked, samples / 3);
    EXPECT_LT(inked, samples * 9 / 10);
}

}  // namespace
}  // namespace korvan::overlay::test
