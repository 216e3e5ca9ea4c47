#include <gtest/gtest.h>

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {
namespace {

constexpr double kMargin = 16;

// A 1:10 000 view of 800 x 600 pixels, positions given in device pixels.
class ViewClipTest : public testing::Test {
protected:
    ViewClipTest()
    {
        projection.setScreenSize(QSize(800, 600));
        ProjectionInit init;
        init.center = GeoPoint{0x071C71C7, 0x26666666};  // about 10 E, 54 N
        init.scale = 10000;
        projection.put(init);
        ctx.rect = projection.screenRect();
        ctx.projection = &projection;
    }
    GeoPoint at(double x, double y) const
    {
        return projection.toGeoF(QPointF(x + ctx.rect.left(), ctx.rect.bottom() - y));
    }
    // Both forms of a chain's parts: as polygons, and as single-precision points with part ends.
    struct Parts {
        std::vector<QPolygonF> polygons;
        std::vector<DevicePoint> points{DevicePoint{-1, -1}};  // a point already there stays
        std::vector<uint32_t> ends;
    };
    Parts lines(const ViewClip& clip, const GeoChain& chain) const
    {
        Parts p;
        clip.polylines(chain, p.polygons);
        clip.polylines(chain, p.points, p.ends);
        return p;
    }
    static void expectSame(const QPolygonF& polygon, const std::vector<DevicePoint>& points, size_t first, size_t end)
    {
        ASSERT_EQ(end - first, size_t(polygon.size()));
        for (size_t i = first; i < end; ++i) {
            EXPECT_EQ(points[i].x, float(polygon[int(i - first)].x()));
            EXPECT_EQ(points[i].y, float(polygon[int(i - first)].y()));
        }
    }

    Projection projection;
    DrawContext ctx;
};

TEST_F(ViewClipTest, LinesAreThinnedToTheirShapeAndCutWhereTheyLeaveTheView)
{
    const ViewClip clip(ctx, kMargin);
    // Sub-pixel steps along a straight line come out as its two ends.
    GeoChain straight;
    for (int i = 0; i <= 1000; ++i) straight.push_back(at(100 + 0.3 * i, 200 + 0.1 * i));
    const Parts one = lines(clip, straight);
    ASSERT_EQ(one.polygons.size(), 1u);
    ASSERT_EQ(one.polygons[0].size(), 2);
    EXPECT_NEAR(one.polygons[0][0].x(), 100, 1e-3);
    EXPECT_NEAR(one.polygons[0][1].x(), 400, 1e-3);
    EXPECT_NEAR(one.polygons[0][1].y(), 300, 1e-3);
    // A zigzag of 20-pixel teeth keeps every tooth; it leaves the view (with its margin) to the
    // east and comes back, in two parts.
    GeoChain zigzag;
    for (int i = 0; i <= 60; ++i) zigzag.push_back(at(20 * i, i % 2 ? 300 : 320));
    for (int i = 60; i >= 0; --i) zigzag.push_back(at(20 * i, i % 2 ? 400 : 420));
    const Parts two = lines(clip, zigzag);
    ASSERT_EQ(two.polygons.size(), 2u);
    ASSERT_EQ(two.ends.size(), 2u);
    for (const QPolygonF& part : two.polygons) {
        EXPECT_EQ(part.size(), 42);  // the teeth from 0 to 800 pixels and the one beyond the margin
        EXPECT_GT(part.boundingRect().right(), 800 + kMargin);
        EXPECT_LT(part.boundingRect().right(), 800 + kMargin + 20 + 1e-6);
    }
    expectSame(two.polygons[0], two.points, 1, two.ends[0]);
    expectSame(two.polygons[1], two.points, two.ends[0], two.ends[1]);
    EXPECT_EQ(two.points[0].x, -1);
    // Off the view: nothing.
    const Parts none = lines(clip, GeoChain{at(-100, -100), at(900, -100)});
    EXPECT_TRUE(none.polygons.empty());
    EXPECT_TRUE(none.ends.empty());
    EXPECT_EQ(none.points.size(), 1u);
}

// Douglas-Peucker as written down: the farthest point of a span from its chord, the first of
// equally far ones, is kept when it lies more than half a pixel from the chord.
void keptByDouglasPeucker(const std::vector<QPointF>& p, size_t first, size_t last, std::vector<size_t>& kept)
{
    if (last - first < 2) return;
    const QPointF chord = p[last] - p[first];
    const double length = std::hypot(chord.x(), chord.y());
    double farthest = 0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const QPointF d = p[i] - p[first];
        const double distance = std::fabs(d.x() * chord.y() - d.y() * chord.x()) / length;
        if (distance > farthest) farthest = distance, at = i;
    }
    if (farthest <= 0.5) return;
    keptByDouglasPeucker(p, first, at, kept);
    kept.push_back(at);
    keptByDouglasPeucker(p, at, last, kept);
}

// A line that rises from its chord to a plateau 2 pixels off it and falls back: every point of
// the plateau lies equally far from the chord, and which of them is kept decides what else is
// (after the first, the rest of the plateau lies within half a pixel of the chord to the far end).
// Plateaus at each place are tried, in a short span (its points measured one by one) and in a long
// one (measured several at once, the plateau's first point in each lane).
TEST_F(ViewClipTest, TheFirstOfEquallyFarPointsIsKeptWhereverTheyLie)
{
    const ViewClip clip(ctx, kMargin);
    constexpr double kChordY = 300, kPlateauY = 298, kEndX = 700;
    struct Span {
        int inner;  // points between the ends
        std::vector<std::pair<int, int>> plateaus;
    };
    const Span spans[] = {
        {14, {{1, 2}, {1, 3}, {2, 3}, {2, 5}, {3, 4}, {1, 9}, {4, 8}, {6, 10}, {9, 12}, {12, 13}, {13, 14}, {3, 14}}},
        {80, {{1, 2}, {5, 40}, {61, 62}, {62, 63}, {63, 70}, {64, 65}, {65, 66}, {66, 67}, {70, 80}, {79, 80}, {3, 30}}},
    };
    for (const Span& span : spans)
        for (const auto& [a, b] : span.plateaus) {
            std::vector<QPointF> device;
            GeoChain chain;
            const double xb = 100 + 3 * b;
            for (int i = 0; i <= span.inner + 1; ++i) {
                const double x = i == span.inner + 1 ? kEndX : 100 + 3 * i;
                const double y = i < a    ? kChordY - (kChordY - kPlateauY) * i / a
                                 : i <= b ? kPlateauY
                                          : kPlateauY + (kChordY - kPlateauY) * (x - xb) / (kEndX - xb);
                device.push_back(QPointF(x, y));
                chain.push_back(at(x, y));
            }
            for (QPointF& d : device) d = clip.toDevice(at(d.x(), d.y()));
            std::vector<size_t> kept{0};
            keptByDouglasPeucker(device, 0, device.size() - 1, kept);
            kept.push_back(device.size() - 1);
            const Parts parts = lines(clip, chain);
            ASSERT_EQ(parts.polygons.size(), 1u);
            ASSERT_EQ(kept, (std::vector<size_t>{0, size_t(a), device.size() - 1})) << a << " " << b;
            ASSERT_EQ(size_t(parts.polygons[0].size()), kept.size()) << a << " " << b;
            for (size_t k = 0; k < kept.size(); ++k) {
                EXPECT_NEAR(parts.polygons[0][int(k)].x(), device[kept[k]].x(), 1e-3) << a << " " << b;
                EXPECT_NEAR(parts.polygons[0][int(k)].y(), device[kept[k]].y(), 1e-3) << a << " " << b;
            }
        }
}

TEST_F(ViewClipTest, RingsAreCutToTheViewAndThinnedAwayBelowHalfAPixel)
{
    const ViewClip clip(ctx, kMargin);
    struct Case {
        const char* what;
        GeoChain ring;
        int corners;  // points left; 0: nothing; -1: a few more than the corners, each within half a pixel of them
    };
    GeoChain fine;  // a square of 200 pixels with a point every fifth of a pixel
    for (int i = 0; i < 1000; ++i) fine.push_back(at(300 + 0.2 * i, 100));
    for (int i = 0; i < 1000; ++i) fine.push_back(at(500, 100 + 0.2 * i));
    for (int i = 0; i < 1000; ++i) fine.push_back(at(500 - 0.2 * i, 300));
    for (int i = 0; i <= 1000; ++i) fine.push_back(at(300, 300 - 0.2 * i));
    const Case cases[] = {
        {"a square within the view", fine, -1},
        {"a square over the west edge, cut along the margin",
         GeoChain{at(-100, 100), at(100, 100), at(100, 300), at(-100, 300), at(-100, 100)}, 4},
        {"a square holding the view, its margin", GeoChain{at(-500, -500), at(1500, -500), at(1500, 1500), at(-500, 1500)}, 4},
        {"a ring under half a pixel", GeoChain{at(400, 400), at(400.4, 400), at(400.4, 400.4), at(400, 400)}, 0},
        {"a square beside the view", GeoChain{at(-300, 100), at(-100, 100), at(-100, 300), at(-300, 300)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPolygonF polygon = clip.ring(c.ring);
        std::vector<DevicePoint> points{DevicePoint{-1, -1}};
        const bool added = clip.ring(c.ring, points);
        if (c.corners >= 0) {
            EXPECT_EQ(polygon.size(), c.corners);
        } else {
            EXPECT_GE(polygon.size(), 5);
            EXPECT_LE(polygon.size(), 9);
            for (const QPointF& p : polygon) {
                const double off = std::min({std::abs(p.x() - 300), std::abs(p.x() - 500), std::abs(p.y() - 100), std::abs(p.y() - 300)});
                EXPECT_LE(off, 0.5 + 1e-3) << p.x() << " " << p.y();
            }
        }
        EXPECT_EQ(added, c.corners != 0);
        expectSame(polygon, points, 1, points.size());
        const QRectF view = QRectF(0, 0, 800, 600).adjusted(-kMargin, -kMargin, kMargin, kMargin).adjusted(-0.01, -0.01, 0.01, 0.01);
        for (const QPointF& p : polygon) EXPECT_TRUE(view.contains(p)) << p.x() << " " << p.y();
    }
}

// A point is thinned away while it lies within half a pixel of the last point kept on both axes
// and kept from half a pixel on: a point half a pixel's width (in position units, rounded up)
// east of the last one, or half a pixel's height north of it, is kept, one unit less is not; in a
// line, in a ring within the view and in a ring cut at its edge.
TEST_F(ViewClipTest, APointHalfAPixelFromTheLastKeptStaysAndOneUnitCloserGoes)
{
    const ViewClip clip(ctx, kMargin);
    const GeoPoint origin = projection.toGeoF(QPointF(0, 0)), corner = projection.toGeoF(QPointF(1, 1));
    const int32_t pixelWide = std::max(std::abs(int32_t(uint32_t(corner.lon) - uint32_t(origin.lon))), 1);
    const int32_t pixelHigh = std::max(std::abs(corner.lat - origin.lat), 1);
    ASSERT_GT(pixelWide, 2);
    ASSERT_GT(pixelHigh, 2);
    const GeoPoint a = at(400, 300);
    struct Shape {
        const char* what;
        bool eastward;  // the second point lies east of the first, else north
        bool ring;
        bool cut;       // the ring reaches beyond the view's west edge
    };
    const Shape shapes[] = {
        {"a line, eastward", true, false, false},
        {"a line, northward", false, false, false},
        {"a ring, eastward", true, true, false},
        {"a ring, northward", false, true, false},
        {"a ring over the west edge, eastward", true, true, true},
        {"a ring over the west edge, northward", false, true, true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        // Whether the second point, `step` units from the first, is left.
        const auto keeps = [&](int32_t step) {
            GeoPoint b = a;
            if (shape.eastward) b.lon = int32_t(uint32_t(a.lon) + uint32_t(step));
            else b.lat = a.lat + step;
            // The next point lies 50 pixels off across the step, so that the second stays off
            // the chord once it is kept.
            GeoChain chain{a, b, shape.eastward ? at(400, 250) : at(450, 300)};
            if (shape.ring) chain.push_back(at(450, 250));
            if (shape.cut) chain.push_back(at(-200, 250));
            const QPointF device = clip.toDevice(b);
            std::vector<DevicePoint> points;
            std::vector<uint32_t> ends;
            if (shape.ring) clip.ring(chain, points);
            else clip.polylines(chain, points, ends);
            return std::any_of(points.begin(), points.end(), [&](const DevicePoint& p) {
                return p.x == float(device.x()) && p.y == float(device.y());
            });
        };
        const int32_t pixel = ((shape.eastward ? pixelWide : pixelHigh) + 1) / 2;  // half of it, rounded up
        EXPECT_TRUE(keeps(pixel));
        EXPECT_TRUE(keeps(pixel + 1));
        EXPECT_FALSE(keeps(pixel - 1));
    }
}

TEST_F(ViewClipTest, ARingMostlyOffTheViewIsCutToItsPartOnIt)
{
    // A rectangle from 600 pixels west of the view to its middle and from 100 pixels above it,
    // traced in steps of a third of a pixel from the middle of its west side: long runs of
    // points beyond the view's west side, one over the ring's start, and beyond its north side.
    GeoChain ring;
    const auto edge = [&](QPointF from, QPointF to) {
        for (int i = 0; i < 3000; ++i) {
            const QPointF p = from + (to - from) * (i / 3000.0);
            ring.push_back(at(p.x(), p.y()));
        }
    };
    edge({-600, 200}, {-600, -100});
    edge({-600, -100}, {400, -100});
    edge({400, -100}, {400, 300});
    edge({400, 300}, {-600, 300});
    edge({-600, 300}, {-600, 200});
    ring.push_back(ring.front());
    const ViewClip clip(ctx, kMargin);
    const QPolygonF cut = clip.ring(ring);
    std::vector<DevicePoint> points;
    ASSERT_TRUE(clip.ring(ring, points));
    expectSame(cut, points, 0, points.size());
    // What is left is the rectangle from the view's west margin to its middle and from its
    // north margin down to y 300: its four corners, wherever the ring starts.
    ASSERT_EQ(cut.size(), 4);
    const QPointF corners[] = {{-16, -16}, {400, -16}, {400, 300}, {-16, 300}};
    for (const QPointF& corner : corners) {
        const bool found = std::any_of(cut.begin(), cut.end(), [&](const QPointF& p) {
            return std::abs(p.x() - corner.x()) < 1.5 && std::abs(p.y() - corner.y()) < 1.5;
        });
        EXPECT_TRUE(found) << corner.x() << " " << corner.y();
    }
}

// At a scale the detail levels serve, a line read from its level comes to the screen as the line
// read in full: the screen keeps the same points of both, so the level's thinning and the
// screen's are one. Wiggly lines of sub-pixel steps and their level (made as the store makes it)
// at 1:200 000, in lines and in rings, near the equator and at 60 N.
TEST_F(ViewClipTest, ALevelThinsOnTheScreenToThePointsOfTheFullGeometry)
{
    for (const int32_t latitude : {0x00100000, 0x2AAAAAAA}) {  // about 0.09 N, 60 N
        ProjectionInit init;
        init.center = GeoPoint{0x071C71C7, latitude};
        init.scale = 200000;
        ASSERT_EQ(projection.put(init), korvan::win::S_OK);
        ctx.rect = projection.screenRect();
        ASSERT_EQ(store::detailLevelFor(ctx.detailScale()), 1u);
        const ViewClip clip(ctx, kMargin);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> turn(-0.6, 0.6), step(0.1, 0.5);
        int levelled = 0;
        for (int line = 0; line < 200; ++line) {
            SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", line " << line);
            // A walk of 400 steps from near the middle, its heading turning a little each step.
            GeoChain full;
            double x = 300, y = 250, heading = turn(random) * 10;
            for (int i = 0; i < 400; ++i, heading += turn(random)) {
                full.push_back(at(x, y));
                x += std::cos(heading) * step(random);
                y += std::sin(heading) * step(random);
            }
            const bool ring = line % 2 == 1;
            if (ring) full.push_back(full.front());
            const std::vector<store::ThinnedLevel> levels = store::thinnedLevels(kGeomLine, packLineMetrics(std::vector<GeoChain>{full}));
            if (levels.empty() || levels.front().level != 1) continue;
            ObjectGeometry level;
            ASSERT_TRUE(readGeometry(levels.front().metrics, level));
            ASSERT_EQ(level.edges.size(), 1u);
            ASSERT_LT(level.edges[0].size(), full.size());
            ++levelled;
            std::vector<DevicePoint> fromFull, fromLevel;
            std::vector<uint32_t> ends;
            if (ring) {
                clip.ring(full, fromFull);
                clip.ring(level.edges[0], fromLevel);
            } else {
                clip.polylines(full, fromFull, ends);
                clip.polylines(level.edges[0], fromLevel, ends);
            }
            ASSERT_FALSE(fromFull.empty());
            ASSERT_EQ(fromFull.size(), fromLevel.size());
            for (size_t i = 0; i < fromFull.size(); ++i) {
                EXPECT_EQ(fromFull[i].x, fromLevel[i].x) << i;
                EXPECT_EQ(fromFull[i].y, fromLevel[i].y) << i;
            }
        }
        EXPECT_GT(levelled, 100);
    }
}

}  // namespace
}  // namespace ce
