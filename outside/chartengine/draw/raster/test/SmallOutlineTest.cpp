#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QLineF>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"
#include "outside/chartengine/draw/raster/SmallOutline.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"

namespace ce {
namespace {

constexpr QSize kFrame(120, 90);
constexpr uint32_t kBackground = 0xffc9edffu, kInk = 0xffc800a0u;

// A path's curves as lines, closed rings of them, in the rule given.
QPainterPath asLines(const QPainterPath& path, Qt::FillRule rule)
{
    QPainterPath lines;
    lines.setFillRule(rule);
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        QPolygonF ring = polygon;
        if (ring.front() != ring.back() || ring.front().x() != ring.back().x() || ring.front().y() != ring.back().y())
            ring << ring.front();
        lines.addPolygon(ring);
    }
    return lines;
}

// Outlines of the kinds symbols are: a circle stroked by a wide pen (rings one inside the other),
// rings that cross, filled by winding and odd-even, and a ring that winds over itself twice.
std::vector<QPainterPath> outlines()
{
    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), 7, 7);
    const QPainterPath stroked = QPainterPathStroker(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap)).createStroke(circle);
    QPainterPath crossing;
    crossing.addEllipse(QPointF(-2.3, 0.4), 6, 4.5);
    crossing.addRect(QRectF(-1.7, -5.2, 7.9, 6.35));
    QPainterPath star;
    QPolygonF points;
    for (int i = 0; i <= 10; ++i) {
        const double a = i * 4 * M_PI / 5;
        points << QPointF(8.3 * std::sin(a), -8.3 * std::cos(a));
    }
    star.addPolygon(points);
    return {asLines(stroked, Qt::WindingFill), asLines(crossing, Qt::WindingFill), asLines(crossing, Qt::OddEvenFill),
            asLines(star, Qt::WindingFill), asLines(star, Qt::OddEvenFill)};
}

// The painter's fill of the outline moved to the anchor, as symbols are filled: each point moved
// by the anchor's coordinates.
QImage painted(const QPainterPath& outline, QPointF at, const QRegion* clip)
{
    QPainterPath moved = outline;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element& e = outline.elementAt(i);
        moved.setElementPositionAt(i, e.x + at.x(), e.y + at.y());
    }
    QImage image = test::clearedFrame(kFrame, kBackground);
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.fillPath(moved, QColor::fromRgb(kInk));
    return image;
}

// A coordinate from `low` to `high`: some on whole pixels, on half pixels and on the 1/128
// pixels the painter's rounding to 26.6 turns on, the rest anywhere; single precision, as a
// scene's anchors are.
double coordinate(std::mt19937& random, double low, double high)
{
    const float v = std::uniform_real_distribution<float>(float(low), float(high))(random);
    switch (random() % 5) {
    case 0: return std::floor(v);
    case 1: return std::floor(v) + 0.5f;
    case 2: return std::floor(v * 128) / 128 + 1.0f / 256;
    default: return v;
    }
}

// Each outline at many anchors is the very pixels of the painter's fill there: over the whole
// frame, in a band of rows, in a box, in a region of odd shape and in one partly beyond the frame;
// and in a band where the painter's clip is the band and two pixels far away at the frame's
// corners (bounds of its own, as a band's painter is given for symbols its cut would change).
// Anchors near the bounds of the clip are refused and nothing is written.
TEST(SmallOutline, ThePaintersPixelsAtEveryAnchorTaken)
{
    // The frame's clips: a band of rows, a box, a triangle less a disc, and a region partly
    // beyond the frame with one of its rectangles wholly so.
    const QRegion band(0, 30, kFrame.width(), 32), box(21, 17, 67, 51);
    const QRegion odd = QRegion(QPolygon({QPoint(4, 2), QPoint(118, 20), QPoint(30, 88)})) - QRegion(50, 30, 24, 24, QRegion::Ellipse);
    const QRegion beyond = QRegion(-20, 50, kFrame.width() + 40, 60) | QRegion(30, -40, 50, 12);
    const QPoint corners[] = {QPoint(0, 0), QPoint(kFrame.width() - 1, kFrame.height() - 1)};
    const QRegion bounded = band | QRegion(QRect(corners[0], QSize(1, 1))) | QRegion(QRect(corners[1], QSize(1, 1)));
    struct Case {
        const QRegion* clip;     // ours
        const QRegion* painter;  // the painter's
    };
    const Case cases[] = {{nullptr, nullptr}, {&band, &band}, {&box, &box}, {&odd, &odd}, {&beyond, &beyond}, {&band, &bounded}};
    std::mt19937 random(7);
    int taken = 0, tried = 0;
    for (const QPainterPath& outline : outlines()) {
        const SmallOutline small(outline);
        ASSERT_TRUE(small.usable());
        for (const Case& c : cases)
            for (int i = 0; i < 300; ++i) {
                const QPointF at(coordinate(random, -10, kFrame.width() + 10), coordinate(random, -10, kFrame.height() + 10));
                if (c.painter != c.clip && std::min(QLineF(at, corners[0]).length(), QLineF(at, corners[1]).length()) < 2 * SmallOutline::kMostReach)
                    continue;  // its own pixels are the band's
                QImage ours = test::clearedFrame(kFrame, kBackground);
                const FrameBits bits(ours);
                RegionRows rows;
                rows.set(c.clip, kFrame.width(), kFrame.height());
                ++tried;
                if (!small.fill(bits, rows, SmallOutline::boxOf(c.clip, kFrame.width(), kFrame.height()), at, kInk)) {
                    ASSERT_EQ(ours, test::clearedFrame(kFrame, kBackground));
                    continue;
                }
                ++taken;
                ASSERT_EQ(test::pixelDifferences(painted(outline, at, c.painter), ours), "")
                    << "outline of " << outline.elementCount() << " points at " << at.x() << ", " << at.y()
                    << (c.clip ? " clipped" : "") << (c.painter != c.clip ? " by larger bounds" : "");
            }
    }
    EXPECT_GT(taken, tried / 2);
}

// What is not such an outline (curves, rings not closed on their first point) fills nothing; nor
// does an anchor not finite or far away, nor a frame of other pixels.
TEST(SmallOutline, RefusesWhatThePainterMayFillOtherwise)
{
    QPainterPath curved;
    curved.addEllipse(QPointF(0, 0), 4, 4);
    EXPECT_FALSE(SmallOutline(curved).usable());
    QPainterPath open;
    open.moveTo(-3, -3);
    open.lineTo(3, -3);
    open.lineTo(0, 3);
    EXPECT_FALSE(SmallOutline(open).usable());
    open.lineTo(-3, -3);
    const SmallOutline triangle(open);
    ASSERT_TRUE(triangle.usable());
    QImage image = test::clearedFrame(kFrame, kBackground);
    RegionRows rows;
    rows.set(nullptr, kFrame.width(), kFrame.height());
    for (const QPointF at : {QPointF(std::nan(""), 20), QPointF(20, INFINITY), QPointF(-40000, 20)})
        EXPECT_FALSE(triangle.fill(FrameBits(image), rows, QRect(QPoint(), kFrame), at, kInk));
    EXPECT_EQ(image, test::clearedFrame(kFrame, kBackground));
    QImage indexed(kFrame, QImage::Format_Indexed8);
    EXPECT_FALSE(triangle.fill(FrameBits(indexed), rows, QRect(QPoint(), kFrame), QPointF(20, 20), kInk));
}

}  // namespace
}  // namespace ce
