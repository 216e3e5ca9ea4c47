#include <gtest/gtest.h>

#include "manualupdates/clip/GeoClipper.h"
#include "outside/chartengine/view/Projection.h"

namespace korvan::manualupdates {
namespace {

using namespace korvan::win;

// A 1:10 000 view of 800 x 600 pixels; positions given in its device pixels.
class GeoClipperTest : public testing::Test {
protected:
    GeoClipperTest()
    {
        projection.setScreenSize(QSize(800, 600));
        ce::ProjectionInit init;
        init.center = GeoPoint{0x071C71C7, 0x26666666};
        init.scale = 10000;
        projection.put(init);
        view.rect = projection.screenRect();
        view.projection = &projection;
    }
    GeoPoint at(double x, double y) const { return projection.toGeoF(QPointF(x + view.rect.left(), view.rect.bottom() - y)); }
    CEdgeEntry* edge(std::vector<std::pair<double, double>> pixels, int32_t flags = 0) const
    {
        std::vector<GeoPoint> points;
        for (auto [x, y] : pixels) points.push_back(at(x, y));
        return new CEdgeEntry(flags, uint32_t(points.size()), points.data(), nullptr, nullptr, kEdgeAllocationStep);
    }
    ce::Projection projection;
    ce::DrawContext view;
};

TEST_F(GeoClipperTest, LinesAreasAndPoints)
{
    // A closed rectangle drawn as a line within the view: one part of five points, one chain.
    CMetricsEntry line(kMetricsLine);
    line.Edges()->Append(edge({{100, 100}, {100, 300}, {300, 300}, {300, 100}, {100, 100}}));
    TMapMetrics out;
    ASSERT_EQ(ClipMetrics(line, view, out), S_OK);
    EXPECT_EQ(out.type, kMetricsLine);
    ASSERT_EQ(out.partEnds, std::vector<uint32_t>{5});
    ASSERT_EQ(out.chains.size(), 1u);
    EXPECT_EQ(out.chains[0].count, 5u);
    EXPECT_EQ(out.chains[0].flags, 0);
    // In, out and in again: two parts, two chains with the edge's flags.
    CMetricsEntry twice(kMetricsLine);
    twice.Edges()->Append(edge({{100, 100}, {1500, 100}, {1500, 200}, {100, 200}}, kLineEdgeFlags));
    ASSERT_EQ(ClipMetrics(twice, view, out), S_OK);
    EXPECT_EQ(out.partEnds.size(), 2u);
    ASSERT_EQ(out.chains.size(), 2u);
    EXPECT_EQ(out.chains[1].flags, kChainFlag8);

    // An area: its ring closed on the device; a face without rings is the view's rectangle.
    CMetricsEntry area(kMetricsArea);
    auto* face = new CFaceEntry();
    auto* ring = new CRingEntry();
    ring->edges.Append(edge({{100, 100}, {100, 300}, {300, 300}}, kRingEdgeFlags));
    ring->edges.Append(edge({{300, 300}, {300, 100}, {100, 100}}, kRingEdgeFlags));
    ring->CalcBounds();
    face->rings.Append(ring);
    area.Faces()->Append(face);
    area.Faces()->Append(new CFaceEntry());
    ASSERT_EQ(ClipMetrics(area, view, out), S_OK);
    ASSERT_EQ(out.chains.size(), 2u);
    EXPECT_EQ(out.chains[0].flags, kChainRingStart);
    EXPECT_EQ(out.chains[1].flags, kChainFlag4 | kChainFlag8 | kChainRingStart);
    EXPECT_EQ(out.chains[1].count, 5u);

    // A point outside the view: S_FALSE; a line without edges: E_UNEXPECTED; no geometry: S_OK.
    CMetricsEntry point(kMetricsPoint);
    point.Node()->position = at(2000, 2000);
    EXPECT_EQ(ClipMetrics(point, view, out), S_FALSE);
    point.Node()->position = at(400, 300);
    ASSERT_EQ(ClipMetrics(point, view, out), S_OK);
    EXPECT_NEAR(out.point.x(), 400, 1e-3);
    CMetricsEntry empty(kMetricsLine);
    EXPECT_EQ(ClipMetrics(empty, view, out), E_UNEXPECTED);
    CMetricsEntry none;
    EXPECT_EQ(ClipMetrics(none, view, out), S_OK);
    EXPECT_EQ(out.type, kMetricsNone);
    EXPECT_TRUE(out.partEnds.empty());
}

}  // namespace
}  // namespace korvan::manualupdates
