// The edited geometry of a manual chart update on the overlay: sizes by pixel density, vertices
// left out on the equator and the prime meridian, and the lines of lines and areas.

#include <gtest/gtest.h>

#include "overlay/editing/ManualUpdateGeometry.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

// At 3953 the products are 3.16, 4.74, 7.9 and 9.88; the expected 3, 4, 7 and 9 show that they are
// cut off, not rounded.
TEST(ManualUpdateGeometrySizes, FollowThePixelDensity)
{
    const VertexSizes s = VertexSizesOf(3953);
    EXPECT_EQ(s.vertexRadius, 7);
    EXPECT_EQ(s.vertexPen, 3);
    EXPECT_EQ(s.selectedRadius, 9);
    EXPECT_EQ(s.selectedPen, 4);
}

class ManualUpdateGeometryDrawing : public NavToolCanvasTest {
protected:
    void Draw(const ManualUpdateGeometryForOverlay& g)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        // Calls the static method directly, so `editing` may stay false; Paint would return early
        // on it.
        ManualUpdateGeometryLayer::DrawManualUpdateGeometry(on, g, {});
    }
    ManualUpdateGeometryForOverlay Square(int kind) const
    {
        ManualUpdateGeometryForOverlay g;
        g.kind = kind;
        g.pixelDensity = 3953;
        // North-west, north-east, south-east, south-west, each 0.3 NM from the centre. In this
        // order the side from vertex 3 to vertex 0 is the west one, which only the closing line
        // draws.
        for (const double bearing : {315.0, 45.0, 135.0, 225.0}) {
            ce::GeoPoint p{};
            ce::geo::DirPosComputation(kCentre, p, bearing * M_PI / 180.0, 0.3);
            g.vertices.push_back(p);
        }
        return g;
    }
    QPoint Mid(const ce::GeoPoint& a, const ce::GeoPoint& b) const
    {
        QPoint sa, sb;
        harness.view.GeoToScreen(a, sa);
        harness.view.GeoToScreen(b, sb);
        return (sa + sb) / 2;
    }
};

TEST_F(ManualUpdateGeometryDrawing, PointsLinesAndAreas)
{
    for (const int kind : {0, 1, 2}) {
        const ManualUpdateGeometryForOverlay g = Square(kind);
        Draw(g);
        // Halfway along a side is well away from the circles, so ink there comes from a line.
        EXPECT_EQ(Near(Mid(g.vertices[0], g.vertices[1]), 1), kind >= 1) << kind << ": the line between vertices";
        EXPECT_EQ(Near(Mid(g.vertices[3], g.vertices[0]), 1), kind >= 2) << kind << ": the closing line";
        QPoint v;
        harness.view.GeoToScreen(g.vertices[2], v);
        EXPECT_TRUE(Near(v + QPoint(7, 0), 1)) << kind << ": the vertex circle";
        // Checked for points only, since lines run through the vertex centres and would put ink
        // there.
        if (kind == 0) {
            EXPECT_FALSE(Near(v, 2)) << "outlines only";
        }
    }
}

TEST_F(ManualUpdateGeometryDrawing, VerticesOnTheEquatorDoNotCountForTheSelection)
{
    ManualUpdateGeometryForOverlay g = Square(0);
    // Latitude 0 makes the layer skip this vertex. It moves the square's corners up by one, so
    // vertices[1] is drawn vertex 0 and vertices[2] is drawn vertex 1.
    g.vertices.insert(g.vertices.begin(), ce::GeoPoint{123, 0});
    g.selected = 1;  // the second drawn vertex: vertices[2]
    Draw(g);
    QPoint v;
    harness.view.GeoToScreen(g.vertices[2], v);
    EXPECT_TRUE(Near(v + QPoint(9, 0), 1)) << "the selected circle";
    // Had the skipped vertex been counted, this one would be selected; it must keep the plain
    // radius of 7, not 9.
    harness.view.GeoToScreen(g.vertices[1], v);
    EXPECT_FALSE(Near(v + QPoint(11, 0), 0));
    EXPECT_TRUE(Near(v + QPoint(7, 0), 1));
}

}  // namespace
}  // namespace korvan::overlay::test
