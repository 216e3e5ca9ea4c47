#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "outside/chartengine/draw/AreaFill.h"
#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"

namespace ce {
namespace {

constexpr QSize kFrame(160, 120);
constexpr uint32_t kBackground = 0xffc9edffu, kArea = 0xff61b8ffu;

QImage frame() { return test::clearedFrame(kFrame, kBackground); }

using Ring = std::vector<DevicePoint>;

// A random coordinate from `low` to `high`: of the draws, some on whole pixels, some on the half
// pixels and on the 1/128 pixels the painter's rounding to 26.6 turns on, the rest anywhere.
float coordinate(std::mt19937& random, float low, float high)
{
    const float v = std::uniform_real_distribution<float>(low, high)(random);
    switch (random() % 6) {
    case 0: return std::floor(v);
    case 1: return std::floor(v) + 0.5f;
    case 2: return std::floor(v * 128) / 128;
    default: return v;
    }
}

// Random areas of one ring or of several (an outer one with holes, or rings apart and crossing),
// partly beyond the frame: rings of `points` points stepping up to `step` pixels, some closed
// on their first point, some with edges that run nearly along a row or a column, some with
// points repeated.
std::vector<std::vector<Ring>> areas(unsigned seed, int count, int rings, float step)
{
    std::mt19937 random(seed);
    std::vector<std::vector<Ring>> out;
    for (int n = 0; n < count; ++n) {
        std::vector<Ring> area;
        for (int r = 0; r < rings; ++r) {
            Ring ring;
            DevicePoint at{coordinate(random, -30, kFrame.width() + 30), coordinate(random, -30, kFrame.height() + 30)};
            const int points = 6 + int(random() % 20);
            for (int i = 0; i < points; ++i) {
                ring.push_back(at);
                switch (random() % 8) {
                case 0: at.x += coordinate(random, -step, step); at.y += float(random() % 3) / 64; break;  // nearly along a row
                case 1: at.y += coordinate(random, -step, step); at.x += float(random() % 3) / 128; break;  // nearly along a column
                case 2: break;                                                                             // repeated
                default: at.x += coordinate(random, -step, step); at.y += coordinate(random, -step, step);
                }
            }
            if (random() % 2) ring.push_back(ring.front());
            area.push_back(ring);
        }
        out.push_back(area);
    }
    return out;
}

// The painter's fill of the area, as the chart paints areas: one ring as a polygon, several as a
// path of closed subpaths, odd-even, no pen.
QImage painted(const std::vector<Ring>& area, const QRegion* clip)
{
    QImage image = frame();
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kArea));
    const auto polygon = [](const Ring& ring) {
        QPolygonF out;
        for (const DevicePoint& d : ring) out << QPointF(d.x, d.y);
        return out;
    };
    if (area.size() == 1) {
        p.drawPolygon(polygon(area.front()), Qt::OddEvenFill);
    } else {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const Ring& ring : area) {
            path.addPolygon(polygon(ring));
            path.closeSubpath();
        }
        p.drawPath(path);
    }
    return image;
}

// Every area is filled with the very pixels of the painter's fill: rings alone and with holes,
// over the whole frame and clipped to a band of rows, to a rectangle that cuts columns as well, to
// a region of odd shape, and to a clip reaching beyond the frame.
TEST(AreaFill, ThePaintersPixelsForEveryArea)
{
    QPolygon triangle;
    triangle << QPoint(10, 5) << QPoint(150, 30) << QPoint(40, 110);
    const QRegion odd = QRegion(triangle) - QRegion(60, 40, 30, 30, QRegion::Ellipse);
    const QRegion band(0, 40, kFrame.width(), 24);
    const QRegion box(31, 22, 77, 51);
    const QRegion beyond(-20, 90, kFrame.width() + 40, 60);
    struct Case {
        int rings;
        float step;
        const QRegion* clip;
    };
    const Case cases[] = {{1, 40, nullptr}, {1, 6, nullptr},  {1, 120, nullptr}, {1, 40, &band},  {1, 120, &box},
                          {1, 40, &odd},    {1, 40, &beyond}, {3, 40, nullptr},  {3, 120, &band}, {2, 6, &box},
                          {4, 60, &odd},    {3, 40, &beyond}, {2, 200, &box}};
    unsigned seed = 1;
    for (const Case& c : cases)
        for (const std::vector<Ring>& area : areas(seed++, 300, c.rings, c.step)) {
            QImage ours = frame();
            AreaFill fill(ours);
            ASSERT_TRUE(fill.usable());
            fill.clipTo(c.clip);
            const std::vector<std::span<const DevicePoint>> rings(area.begin(), area.end());
            ASSERT_TRUE(fill.fill(rings, c.rings == 1 ? AreaFill::Closing::Polygon : AreaFill::Closing::Path, kArea));
            ASSERT_EQ(test::pixelDifferences(painted(area, c.clip), ours), "")
                << "rings " << c.rings << " step " << c.step << " clipped " << (c.clip != nullptr) << " seed " << seed - 1;
        }
}

// Points the painter would take another way (not finite, or far beyond the frame) are refused,
// nothing filled; so are frames of other pixel formats.
TEST(AreaFill, RefusesPointsBeyondItsReachAndOtherPixelFormats)
{
    QImage image = frame();
    AreaFill fill(image);
    for (const float far : {std::nanf(""), std::numeric_limits<float>::infinity(), -40000.0f}) {
        const Ring ring{{10, 10}, {50, 12}, {far, 40}, {20, 60}, {5, 30}, {8, 15}};
        const std::vector<std::span<const DevicePoint>> rings{ring};
        EXPECT_FALSE(fill.fill(rings, AreaFill::Closing::Polygon, kArea));
        EXPECT_EQ(image, frame());
    }
    QImage indexed(kFrame, QImage::Format_Indexed8);
    EXPECT_FALSE(AreaFill(indexed).usable());
}

}  // namespace
}  // namespace ce
