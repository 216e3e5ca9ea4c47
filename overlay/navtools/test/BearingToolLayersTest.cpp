// The bearing tool and the chart-position link mark on the overlay: the tool's origin and end in
// each of its modes, its range circle, and the link mark's blink phase.

#include <gtest/gtest.h>

#include <cmath>

#include "overlay/navtools/BearingToolLayers.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

// Serves both interfaces from plain fields that a test sets directly. Clearing the cross bearing
// really resets the value, as well as counting the call, so a later read in the same pass sees 0.
class FakeTool : public ProgramForBearingTool, public ProgramForChartPositionLink {
public:
    BearingToolForOverlay BearingTool() const override { return tool; }
    ChartPositionLinkMark LinkMark() const override { return mark; }
    void ClearCrossBearing() override
    {
        tool.crossValue = 0.0;
        ++crossCleared;
    }
    BearingToolForOverlay tool;
    int crossCleared = 0;
    ChartPositionLinkMark mark;
};

class BearingToolTest : public NavToolCanvasTest {
protected:
    // The default state is a tool in use with a known own ship. The tests change only what they
    // are about, and frame.ownShip is taken from the view so that pixel and geographic positions
    // agree.
    BearingToolTest()
    {
        program.tool.buttonDown = true;
        program.tool.ownPosition = kCentre;
        program.tool.ownPositionValid = true;
        EXPECT_TRUE(harness.view.GeoToScreen(kCentre, frame.ownShip));
    }
    // The white fill removes the ink of the pass before, so the cases of a loop cannot count each
    // other's pixels. The painter ends with this function, and the bitmap is read only afterwards.
    void PaintPass()
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        layers.Ends().Paint(on, false);
        layers.Drawing().Paint(on, false);
        link.Paint(on, false);
    }
    // Tool pixels on the straight line from `a` to `b`, 10% to 90% of the way.
    int InkedBetween(QPoint a, QPoint b) const
    {
        int n = 0;
        // Takes 41 samples. Multiplying before dividing keeps the points on the line: for a
        // difference of 150 at 10%, 1500 / 100 gives 15, while 150 / 100 would be rounded to 2
        // first and give 20.
        for (int i = 10; i <= 90; i += 2) n += Near(a + (b - a) * i / 100, 1);
        return n;
    }
    FakeTool program;
    BearingToolLayers layers{program};
    ChartPositionLinkMarkLayer link{program};
};

TEST_F(BearingToolTest, TheLineAndRangeCircleReachTheEndOfEachMode)
{
    const QPoint own = frame.ownShip;
    const ce::GeoPoint picked = [&] {
        ce::GeoPoint p{};
        harness.view.ScreenToGeo(ScreenAt(kCentre, 270, 0.5), p);
        return p;
    }();
    const ce::GeoPoint cursorGeo = [&] {
        ce::GeoPoint p{};
        harness.view.ScreenToGeo(ScreenAt(kCentre, 45, 0.6), p);
        return p;
    }();
    frame.cursorGeo = cursorGeo;
    QPoint cursor, pickedAt;
    // The expected pixels are converted back from the geographic positions, not taken from the
    // ScreenAt points, so they carry the same rounding as the positions the tool is given.
    ASSERT_TRUE(harness.view.GeoToScreen(cursorGeo, cursor));
    ASSERT_TRUE(harness.view.GeoToScreen(picked, pickedAt));
    const ce::GeoPoint fixedEnd = [&] {
        ce::GeoPoint p{};
        harness.view.ScreenToGeo(ScreenAt(kCentre, 160, 0.4), p);
        return p;
    }();
    QPoint fixedAt;
    ASSERT_TRUE(harness.view.GeoToScreen(fixedEnd, fixedAt));

    struct Case {
        const char* what;
        bool pickedOrigin, fixed, panel, relative;
        QPoint start, end;
        ce::GeoPoint startGeo, endGeo;
    };
    const QPoint panelEnd = ScreenAt(kCentre, 120, 0.5);  // heading 30 + relative 90
    ce::GeoPoint panelEndGeo{};
    // The same panel end as a geographic position, needed below to measure the radius of the range
    // circle.
    ce::geo::DirPosComputation(kCentre, panelEndGeo, 120 * M_PI / 180.0, 0.5);
    // With a picked origin, a fixed end means own ship and not fixedEndPoint, as the fourth case
    // shows. The last case reads 90 as relative to the heading of 30, so its line runs at 120.
    for (const Case c :
         {Case{"own ship to the cursor", false, false, false, false, own, cursor, kCentre, cursorGeo},
          Case{"own ship to the fixed end", false, true, false, false, own, fixedAt, kCentre, fixedEnd},
          Case{"picked origin to the cursor", true, false, false, false, pickedAt, cursor, picked, cursorGeo},
          Case{"picked origin to own ship", true, true, false, false, pickedAt, own, picked, kCentre},
          Case{"panel bearing from the heading", false, false, true, true, own, panelEnd, kCentre, panelEndGeo}}) {
        // Every field that tells the cases apart is written in each round, so no case inherits a
        // mode from the one before.
        program.tool.pickedOrigin = c.pickedOrigin;
        program.tool.origin = picked;
        program.tool.fixedEnd = c.fixed;
        program.tool.fixedEndPoint = fixedEnd;
        program.tool.panelShown = c.panel;
        program.tool.panelBearingDeg = 90;
        program.tool.panelRangeNm = 0.5;
        program.tool.panelRelative = c.relative;
        program.tool.headingDeg = 30;
        PaintPass();
        const int inked = InkedBetween(c.start, c.end);
        // More than 20 of the 41 samples must have ink within a pixel, which leaves room for the
        // gaps of the pattern.
        EXPECT_GT(inked, 20) << c.what;
        int exact = 0;
        for (int i = 10; i <= 90; i += 2) exact += IsTool(c.start + (c.end - c.start) * i / 100);
        // At least 4 of the 41 exact samples must fall in a gap; a solid line would hit nearly all
        // of them and fail here.
        EXPECT_LT(exact, 38) << c.what << ": dash-dot, not solid";
        // The range circle of the measured distance around the origin.
        double rangeNm = 0;
        ce::geo::InvPosComputation(c.startGeo, c.endGeo, &rangeNm, nullptr);
        int onCircle = 0, inBitmap = 0;
        for (int bearing = 0; bearing < 360; bearing += 30) {
            const QPoint p = ScreenAt(c.startGeo, bearing, rangeNm);
            // Points off the bitmap or within 4 pixels of its edge are skipped, so that the search
            // around a point stays inside the image.
            if (!bitmap.rect().adjusted(4, 4, -4, -4).contains(p)) continue;
            ++inBitmap;
            onCircle += Near(p, 3);
        }
        // Without a minimum, a circle lying almost wholly outside the bitmap would pass the next
        // check with nothing tested. That check forgives one miss, since a sample can land in a
        // gap.
        EXPECT_GE(inBitmap, 3) << c.what;
        EXPECT_GE(onCircle, inBitmap - 1) << c.what << ": range circle (dash-dot)";
        // The dot of a picked origin reaches 3 pixels beside the line.
        const QPoint side = c.start + QPoint((c.end - c.start).y(), -(c.end - c.start).x()) * 3 /
                                          int(std::hypot((c.end - c.start).x(), (c.end - c.start).y()));
        // The sample lies at right angles to the line: for a line of (100, 0) it is (0, -3) from
        // the start. That is beyond the line's own width, so only the dot can colour it.
        EXPECT_EQ(IsTool(side), c.pickedOrigin) << c.what << ": the picked origin's dot";
    }
}

TEST_F(BearingToolTest, TheCrossBearingPanelTurnsTheFreeEndOnly)
{
    // A measurement from a picked point, the cursor 0.6 NM to its north-east.
    ce::GeoPoint origin{}, cursorGeo{};
    // The origin lies 0.3 NM west of own ship, so the line to the cursor, its reciprocal and the
    // line to own ship all end at different places.
    ce::geo::DirPosComputation(kCentre, origin, 270 * M_PI / 180.0, 0.3);
    ce::geo::DirPosComputation(origin, cursorGeo, 45 * M_PI / 180.0, 0.6);
    frame.cursorGeo = cursorGeo;
    program.tool.pickedOrigin = true;
    program.tool.origin = origin;
    const QPoint start = ScreenAt(origin, 0, 0);
    struct Case {
        const char* what;
        double value;
        bool isRange, fixed;
        QPoint end;
    };
    // A cross value of 90 puts the free end at 90 + 180 = 270 from the origin, still 0.6 NM away.
    // As a range, 0.3 keeps the direction to the cursor, 045, and halves the length.
    for (const Case c : {Case{"a bearing: its reciprocal at the cursor's distance", 90, false, false, ScreenAt(origin, 270, 0.6)},
                         Case{"above 360: no cross bearing", 400, false, false, ScreenAt(origin, 45, 0.6)},
                         Case{"a range for the calculations window: towards the cursor", 0.3, true, false,
                              ScreenAt(origin, 45, 0.3)},
                         Case{"a fixed end keeps its place", 90, false, true, frame.ownShip}}) {
        program.tool.crossValue = c.value;
        program.tool.crossValueIsRange = c.isRange;
        program.tool.fixedEnd = c.fixed;
        // Reset for each case, because the fake adds up its calls and the check below expects the
        // count of one pass.
        program.crossCleared = 0;
        PaintPass();
        EXPECT_GT(InkedBetween(start, c.end), 20) << c.what;
        // Only the bearing of 400 is expected to be cleared, and just once in the pass.
        EXPECT_EQ(program.crossCleared, !c.isRange && c.value > 360 ? 1 : 0) << c.what << ": the panel's text is cleared";
    }
}

TEST_F(BearingToolTest, NothingWithTheButtonUpOrWithoutAnOrigin)
{
    frame.cursorGeo = kCentre;
    // A cursor 0.5 NM north gives the tool a valid end, so the blank bitmap below comes from the
    // button or the unknown own ship and not from a line of no length.
    harness.view.ScreenToGeo(ScreenAt(kCentre, 0, 0.5), frame.cursorGeo);
    program.tool.buttonDown = false;
    PaintPass();
    EXPECT_EQ(ToolPixels(), 0);
    program.tool.buttonDown = true;
    program.tool.ownPositionValid = false;
    PaintPass();
    EXPECT_EQ(ToolPixels(), 0) << "own ship unknown";
}

TEST_F(BearingToolTest, TheLinkMarkIsACrossWhileItsPhaseIsOn)
{
    // With the tool itself off, all the ink counted here belongs to the link mark.
    program.tool.buttonDown = false;
    // The mark is drawn in DNGHL, so that colour is set to the one the pixel helpers look for.
    frame.palette.DNGHL = kToolColour;
    program.mark.position = kCentre;
    const QPoint p = frame.ownShip;
    PaintPass();
    EXPECT_EQ(ToolPixels(), 0) << "phase off";
    program.mark.phaseOn = true;
    PaintPass();
    for (const QPoint corner : {QPoint(-9, -9), QPoint(9, 9), QPoint(-9, 9), QPoint(9, -9), QPoint(0, 0)})
        EXPECT_TRUE(IsTool(p + corner)) << corner.x() << "," << corner.y();
    // A point straight below the centre stays blank, which tells the diagonal cross from an
    // upright one and from a filled square.
    EXPECT_FALSE(Near(p + QPoint(0, 9), 1)) << "diagonals only";
}

}  // namespace
}  // namespace korvan::overlay::test
