#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <cmath>
#include <random>

#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"
#include "outside/chartengine/draw/raster/SmallOutline.h"
#include "outside/chartengine/draw/raster/SquareCappedLine.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"

namespace ce {
namespace {

constexpr QSize kFrame(120, 90);
constexpr uint32_t kBackground = 0xffc9edffu, kInk = 0xffc800a0u;

QImage drawn(QPointF a, QPointF b, double width, const QRegion* clip)
{
    QImage image = test::clearedFrame(kFrame, kBackground);
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.setPen(QPen(QColor::fromRgb(kInk), width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
    return image;
}

// Lines of every direction, steep and shallow, near the diagonals the danger's cross lies on, of
// pens 1.5 to 3 pixels wide, with ends anywhere (single precision, as a scene's anchors are, some
// on whole and half pixels): each one taken is the very pixels the painter draws, over the whole
// frame, in a band of rows and in a region of odd shape; those that come near the clip's bounds
// are refused and write nothing.
TEST(SquareCappedLine, ThePaintersPixelsForEveryLineTaken)
{
    const QRegion band(0, 30, kFrame.width(), 32);
    const QRegion odd = QRegion(QPolygon({QPoint(4, 2), QPoint(118, 20), QPoint(30, 88)})) - QRegion(50, 30, 24, 24, QRegion::Ellipse);
    const QRegion* clips[] = {nullptr, &band, &odd};
    const double widths[] = {1.5, 2, 2.5, 3};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-5, kFrame.width() + 5), y(-5, kFrame.height() + 5), reach(-12, 12);
    int taken = 0, tried = 0;
    for (const QRegion* clip : clips)
        for (const double width : widths)
            for (int i = 0; i < 400; ++i) {
                QPointF a(x(random), y(random));
                if (i % 4 == 0) a = QPointF(std::floor(a.x()), std::floor(a.y()) + 0.5);
                const float d = reach(random);
                // Every fourth on a diagonal, as the cross's lines are.
                const QPointF b = i % 4 == 1 ? a + QPointF(d, d) : a + QPointF(d, reach(random));
                QImage ours = test::clearedFrame(kFrame, kBackground);
                RegionRows rows;
                rows.set(clip, kFrame.width(), kFrame.height());
                ++tried;
                if (!fillSquareCappedLine(FrameBits(ours), rows, SmallOutline::boxOf(clip, kFrame.width(), kFrame.height()), a, b,
                                          width, kInk)) {
                    ASSERT_EQ(ours, test::clearedFrame(kFrame, kBackground));
                    continue;
                }
                ++taken;
                ASSERT_EQ(test::pixelDifferences(drawn(a, b, width, clip), ours), "")
                    << "from " << a.x() << ", " << a.y() << " to " << b.x() << ", " << b.y() << " width " << width
                    << (clip ? " clipped" : "");
            }
    EXPECT_GT(taken, tried / 3);
}

// Level and upright lines (both ends in one 64th of a pixel's row or column, the band lengthened), pens of a pixel or less, ends not finite and frames of other pixels
// are left to the painter: nothing is written.
TEST(SquareCappedLine, RefusesWhatThePainterDrawsOtherwise)
{
    QImage image = test::clearedFrame(kFrame, kBackground);
    RegionRows rows;
    rows.set(nullptr, kFrame.width(), kFrame.height());
    const QRect box(QPoint(), kFrame);
    struct Case {
        QPointF a, b;
        double width;
    };
    const Case cases[] = {
        {{20, 20.3}, {60, 20.3}, 2},    {{20, 20.3}, {60, 20.3005}, 2},  {{40.2, 10}, {40.2, 70}, 2},
        {{20, 20}, {50, 45}, 1},        {{20, 20}, {50, 45}, 0.5},   {{20, 20}, {20, 20}, 2},
        {{std::nan(""), 20}, {50, 45}, 2}, {{20, 20}, {INFINITY, 45}, 2},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(fillSquareCappedLine(FrameBits(image), rows, box, c.a, c.b, c.width, kInk))
            << c.a.x() << ", " << c.a.y() << " to " << c.b.x() << ", " << c.b.y() << " width " << c.width;
    EXPECT_EQ(image, test::clearedFrame(kFrame, kBackground));
    QImage indexed(kFrame, QImage::Format_Indexed8);
    EXPECT_FALSE(fillSquareCappedLine(FrameBits(indexed), rows, box, QPointF(20, 20), QPointF(50, 45), 2, kInk));
}

}  // namespace
}  // namespace ce
