// The lines of position: which slots are drawn, the range circle's radius, the time text, the
// bearing line extended edge to edge, and the picking points kept for the chart mouse.

#include <gtest/gtest.h>

#include "overlay/marks/LinesOfPosition.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

class LinesOfPositionTest : public NavToolCanvasTest {
protected:
    ce::GeoPoint Geo(QPoint p) const
    {
        ce::GeoPoint g{};
        EXPECT_TRUE(harness.view.ScreenToGeo(p, g));
        return g;
    }
    void Draw(int set)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        lops.DrawLinesOfPosition(canvas, set, {0, 0}, harness.view, {1.0f, 0.0f, area, kToolColour, 0}, input);
    }
    LinesOfPositionInput input;
    LinesOfPosition lops;
};

TEST_F(LinesOfPositionTest, TimeTextsLoseTheirColon)
{
    EXPECT_EQ(LopTimeText(" 12:34"), " 1234");
    EXPECT_EQ(LopTimeText("   :  "), "     ");
}

TEST_F(LinesOfPositionTest, OnlyShownSlotsInUseAreDrawnAndPicked)
{
    input.lop[3] = {Geo({100, 100}), Geo({130, 140}), 0, false};  // range circle, radius 50
    Draw(0);
    EXPECT_EQ(ToolPixels(), 0) << "ckLop4 unchecked";
    EXPECT_EQ(lops.starts[3], QPoint());
    input.shown[3] = true;
    Draw(0);
    EXPECT_TRUE(Near({150, 100}, 2) && Near({100, 50}, 2) && Near({50, 100}, 2)) << "radius 50";
    EXPECT_EQ(lops.starts[3], QPoint(100, 100));
    EXPECT_EQ(lops.ends[3], QPoint(130, 140));
    // The overlay's set draws slot 9 only while slot 3 of the first set is in use.
    input.lop[9] = {Geo({200, 200}), Geo({200, 260}), 0, false};
    Draw(6);
    EXPECT_TRUE(Near({200, 140}, 2)) << "slot 9, radius 60";
    input.lop[3] = {};
    Draw(6);
    EXPECT_EQ(ToolPixels(), 0);
}

TEST_F(LinesOfPositionTest, AnExtendedBearingLineRunsFromEdgeToEdge)
{
    input.shown[0] = true;
    input.lop[0] = {Geo({150, 200}), Geo({250, 200}), float(M_PI / 2), true};
    Draw(0);
    EXPECT_TRUE(Near({200, 200}, 1));
    EXPECT_FALSE(Near({30, 200}, 1)) << "not extended";
    EXPECT_TRUE(Near({150, 200}, 5)) << "the start circle";
    input.extend = true;
    Draw(0);
    EXPECT_TRUE(Near({5, 200}, 2) && Near({394, 200}, 2)) << "edge to edge";
    EXPECT_LE(lops.starts[0].x(), 2);
    EXPECT_GE(lops.ends[0].x(), 397);
}

}  // namespace
}  // namespace korvan::overlay::test
