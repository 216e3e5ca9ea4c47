/*
 * Checks the route panel's two pictures without a window: the bar's signed offset as a plain
 * number, then the arrow and the bar painted into small images whose single pixels are read back.
 */
#include "mainwindow/routes/RouteMonitorPictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace korvan::mainwindow {
namespace {

TEST(RouteMonitorPictures, CrossTrackBarGrowsTowardsTheSideAndStopsAtTheEdge)
{
    struct Case { double xte; float limit; int offset; };
    // Half the limit gives 62.5 of 125, expected as 62 on either side; three times the limit stops
    // at 125. With a limit of 0, a deviation of 0.02 already fills its side.
    for (const Case c : {Case{0.05, 0.1f, 62}, Case{-0.05, 0.1f, -62}, Case{0.3, 0.1f, 125}, Case{-0.3, 0.1f, -125},
                         Case{0.0, 0.1f, 0}, Case{0.02, 0.0f, 125}, Case{-0.02, 0.0f, -125}}) {
        EXPECT_EQ(CrossTrackBarOffset(125, c.xte, c.limit), c.offset) << c.xte << " " << c.limit;
    }
}

TEST(RouteMonitorPictures, ArrowTurnsWithTheDeviation)
{
    const auto draw = [](float deviationDeg) {
        QImage image(kCourseDeviationArrowSize, kCourseDeviationArrowSize, QImage::Format_RGB32);
        QPainter canvas(&image);
        PaintCourseDeviationArrow(canvas, deviationDeg, Qt::white, Qt::black);
        return image;
    };
    const QImage up = draw(0.0f);
    EXPECT_EQ(up.pixel(22, 4), qRgb(0, 0, 0)) << "tip at the top";
    EXPECT_EQ(up.pixel(37, 22), qRgb(255, 255, 255));
    const QImage right = draw(90.0f);
    EXPECT_EQ(right.pixel(37, 22), qRgb(0, 0, 0)) << "tip to the right";
    EXPECT_EQ(right.pixel(22, 4), qRgb(255, 255, 255));
}

TEST(RouteMonitorPictures, BarToStarboardFillsRightOfTheCentreLine)
{
    QImage image(100, 10, QImage::Format_RGB32);
    QPainter canvas(&image);
    // A negative error lies to starboard: 0.025 of 0.05 fills half of the 50 pixels right of the
    // centre, to about column 75, so 70 is blue and 90 background.
    PaintCrossTrackBar(canvas, image.size(), -0.025, 0.05f, Qt::white, Qt::blue, Qt::black);
    canvas.end();
    EXPECT_EQ(image.pixel(50, 5), qRgb(0, 0, 0)) << "centre line";
    EXPECT_EQ(image.pixel(70, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(90, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 5), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace korvan::mainwindow
