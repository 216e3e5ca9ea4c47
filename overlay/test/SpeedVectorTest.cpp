// The curved own-ship vector's arc, written straight into the bitmap's pixels, and the rate of
// turn halving when the vector turns curved.

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings/SettingsBlock.h"
#include "overlay/SpeedVector.h"
#include "overlay/test/OverlayTestWindow.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kRed = 0x000000FF;

// Pixels set to red and their largest distance from the circle of radius r around c.
struct ArcPixels {
    int count = 0;
    double worstOffCircle = 0;
};
ArcPixels RedPixels(const QImage& image, QPointF c, double r)
{
    ArcPixels out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) {
                ++out.count;
                out.worstOffCircle = std::max(out.worstOffCircle, std::fabs(std::hypot(x - c.x(), y - c.y()) - r));
            }
    return out;
}

TEST(DashedArc, StartsWithADashAtTheGivenPointAndStaysOnItsCircle)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Heading 000 turning to starboard: B = 270, the centre lies 60 pixels east of the start.
    DrawDashedArc(&image, 100, 150, false, 1, kRed, 90, 270, 60);
    EXPECT_EQ(image.pixelColor(100, 150), QColor(255, 0, 0));
    const ArcPixels arc = RedPixels(image, QPointF(160, 150), 60);
    EXPECT_GT(arc.count, 60);
    EXPECT_LT(arc.worstOffCircle, 1.0);
    // Half a circle at most: nothing east of the centre.
    for (int y = 0; y < 300; ++y) EXPECT_NE(image.pixelColor(225, y), QColor(255, 0, 0));
}

TEST(DashedArc, DrawsNothingWithoutBitmapRadiusOrAKnownPixelFormat)
{
    QImage gray(100, 100, QImage::Format_Grayscale8);
    gray.fill(0);
    DrawDashedArc(&gray, 50, 50, false, 2, kRed, 0, 90, 20);
    EXPECT_EQ(gray, [] { QImage g(100, 100, QImage::Format_Grayscale8); g.fill(0); return g; }());
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawDashedArc(&image, 50, 50, false, 2, kRed, 0, 90, 0);
    DrawDashedArc(nullptr, 50, 50, false, 2, kRed, 0, 90, 20);
    EXPECT_EQ(RedPixels(image, {50, 50}, 0).count, 0);
}

TEST(DashedArc, AStepWithAllItsPointsOffTheBitmapWritesNoBlockReachingIn)
{
    // The circle's easternmost point (the start, bearing 090 from the centre) lies one pixel
    // west of the bitmap: its 3 x 3 block would reach into column 0.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawDashedArc(&image, -1, 5, false, 3, kRed, 89.5, 90, 20);
    EXPECT_EQ(RedPixels(image, {-21, 5}, 20).count, 0);
    DrawDashedArc(&image, 0, 5, false, 3, kRed, 89.5, 90, 20);
    EXPECT_GT(RedPixels(image, {-20, 5}, 20).count, 0);
}

TEST(DashedArc, ThicknessThreeWritesThreeByThreeBlocksIntoTwentyFourBitImages)
{
    QImage image(60, 60, QImage::Format_BGR888);
    image.fill(Qt::white);
    DrawDashedArc(&image, 30, 30, false, 3, kRed, 180, 0, 20);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(image.pixelColor(30 + dx, 30 + dy), QColor(255, 0, 0));
}

class CurvedVector : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::SettingsBlock = {};
        core::SettingsBlock.curved_vector = 1;
        harness.start(nullptr, {-910000000, 457000000}, 30000);
        frame.pixelsPerNm = 100;
    }
    chartview::test::ViewHarness harness{QSize(400, 400)};
    QImage bitmap{400, 400, QImage::Format_RGB32};
    OverlayFrame frame;
};

TEST_F(CurvedVector, HalvesTheRateOnceWhenTheVectorTurnsCurvedAndGoesStraightBelowATenthDegree)
{
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    OverlayCanvas on{bitmap, canvas, harness.view, frame, {}};
    float rate = 30;
    const VectorOwnShip own{6, 12, 0, &rate};
    DrawSpeedVector(on, own, kVectorOwnShip, 0, {-910000000, 457000000}, 0, 12, {});
    EXPECT_TRUE(frame.curvedVector);
    EXPECT_FLOAT_EQ(rate, 15);
    DrawSpeedVector(on, own, kVectorOwnShip, 0, {-910000000, 457000000}, 0, 12, {});
    EXPECT_FLOAT_EQ(rate, 15);  // already curved: no second halving
    rate = 0.05f;
    DrawSpeedVector(on, own, kVectorOwnShip, 0, {-910000000, 457000000}, 0, 12, {});
    EXPECT_FALSE(frame.curvedVector);
    EXPECT_FLOAT_EQ(rate, 0.05f);
}

TEST_F(CurvedVector, RadiusFollowsSpeedScaleAndRateOfTurn)
{
    // 12 kn, 100 pixels per NM, 30 degrees a minute (flag already set): r = trunc(0.2 x 100 / 0.5236) = 38.
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    frame.curvedVector = true;
    OverlayCanvas on{bitmap, canvas, harness.view, frame, {}};
    frame.palette.SHIPS = kRed;
    float rate = 30;
    const ce::GeoPoint at{-910000000, 457000000};
    QPoint start;
    ASSERT_TRUE(harness.view.GeoToScreen(at, start));
    DrawSpeedVector(on, {6, 12, 0, &rate}, kVectorOwnShip, 0, at, 0, 12, {});
    canvas.end();
    // Heading 000 to starboard: the centre is 38 pixels east of own ship.
    const ArcPixels arc = RedPixels(bitmap, QPointF(start.x() + 38, start.y()), 38);
    EXPECT_GT(arc.count, 40);
    EXPECT_LT(arc.worstOffCircle, 2.5);  // 2 x 2 blocks
}

}  // namespace
}  // namespace korvan::overlay::test
