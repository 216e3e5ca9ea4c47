// The anchor symbol, the anchor guard circle and the QRS search grid: sizes from the pixel
// density, the parts of the symbol, the geometric pen's dashes, and the grid's squares numbered
// 1 to 176 whatever its side.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "overlay/marks/AnchorGuard.h"
#include "overlay/marks/AnchorSymbol.h"
#include "overlay/marks/QrsGrid.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay::test {
namespace {

using ChartMarks = NavToolCanvasTest;

// Pins AnchorSizesFor at three densities, so a changed scale factor, rounding or minimum shows up
// as a wrong whole pixel count.
TEST_F(ChartMarks, AnchorSizesFollowTheDensityWithFloorsAtLowDensity)
{
    struct Case {
        double pixelsPerMetre;
        int pen, ring, shank, crown;
    };
    // Density 1000 is an eighth of 8000, and the shank follows it, 24 to 3. The crown stops at 9
    // instead of falling to about 5, and the ring at 3 instead of 0, so these two show the floors.
    for (const Case c : {Case{3953, 2, 3, 11, 21}, Case{1000, 2, 3, 3, 9}, Case{8000, 4, 7, 24, 45}}) {
        const AnchorSymbolSizes s = AnchorSizesFor(c.pixelsPerMetre);
        EXPECT_EQ(s.penWidth, c.pen) << c.pixelsPerMetre;
        EXPECT_EQ(s.ring, c.ring) << c.pixelsPerMetre;
        EXPECT_EQ(s.shank, c.shank) << c.pixelsPerMetre;
        EXPECT_EQ(s.crown, c.crown) << c.pixelsPerMetre;
    }
}

// Draws the symbol once and probes single points whose offsets are built from the same
// AnchorSizesFor values, so the test checks how the parts are placed and not the sizes themselves.
TEST_F(ChartMarks, TheAnchorHasRingShankStockAndCrownAndLeavesThePenAsItWas)
{
    QPainter canvas(&bitmap);
    // Width 1 and a solid brush differ from what the symbol needs at this density (pen width 2,
    // unfilled ring), so any state left behind by DrawAnchorSymbol would be noticed below.
    canvas.setPen(QPen(ToQColor(kToolColour), 1, Qt::DashLine));
    canvas.setBrush(Qt::SolidPattern);
    const QPoint p(200, 200);
    DrawAnchorSymbol(p, 3953, &canvas);
    EXPECT_EQ(canvas.pen().width(), 1);
    EXPECT_EQ(canvas.brush().style(), Qt::SolidPattern);
    canvas.end();
    const AnchorSymbolSizes s = AnchorSizesFor(3953);
    EXPECT_TRUE(Near(p + QPoint(s.ring, 0), 1)) << "ring";
    // With ring 3 and shank 11 the shank ends 14 pixels from the centre; the probe sits one pixel
    // short of that, at 13.
    EXPECT_TRUE(Near(p + QPoint(0, s.ring + s.shank - 1), 1)) << "lower shank";
    EXPECT_TRUE(Near(p + QPoint(0, -s.ring - s.shank + 1), 1)) << "upper shank";
    // The stock's height is counted from the upper end of the shank, then down by stockDrop,
    // because screen y grows downward.
    const int stockY = p.y() - s.ring - s.shank + s.stockDrop;
    EXPECT_TRUE(Near({p.x() - s.stock, stockY}, 1) && Near({p.x() + s.stock, stockY}, 1)) << "stock";
    // The crown 20 degrees beside straight down from its centre, clear of the shank.
    const QPoint crownSide(p.x() + int(s.crown * std::sin(20 * M_PI / 180)),
                           p.y() - s.crownOffset + int(s.crown * std::cos(20 * M_PI / 180)));
    // With a crown radius of 21 the probe lies 7 right of and 19 below the crown's centre; the
    // reach of 2 pixels absorbs the truncation by int().
    EXPECT_TRUE(Near(crownSide, 2)) << "crown";
    EXPECT_FALSE(Near({p.x(), p.y() - s.crownOffset - s.crown}, 2)) << "only the lower part of the crown circle";
    // A larger symbol shows that the ring is not filled (the canvas brush is not used).
    canvas.begin(&bitmap);
    // Beginning again resets the painter, so the pen must be set anew.
    canvas.setPen(QPen(ToQColor(kToolColour), 1));
    DrawAnchorSymbol({100, 100}, 8000, &canvas);
    canvas.end();
    // At density 8000 the ring radius is 7, which puts its right edge at x 107.
    EXPECT_TRUE(Near({107, 100}, 1));
    // This point is under 3 pixels from the centre, inside the inner edge of a ring of radius 7
    // drawn with a 4 pixel pen. At density 3953 the hole would be too small to probe.
    EXPECT_FALSE(IsTool({102, 102})) << "the ring is not filled";
    // Nothing without a canvas.
    DrawAnchorSymbol(p, 3953, nullptr);
}

// Counts tool-coloured pixels around the circumference, since the exact place where each dash
// starts is not fixed by the test.
TEST_F(ChartMarks, TheGuardCircleKeepsAWideDashedPensPattern)
{
    QPainter canvas(&bitmap);
    canvas.setPen(QPen(ToQColor(kToolColour), 3, Qt::DashLine));
    // The four numbers are opposite corners, giving a circle about (200, 200) with a radius of
    // about 100.
    DrawGeometricEllipse(&canvas, 100, 100, 300, 300);
    EXPECT_EQ(canvas.pen().style(), Qt::DashLine);
    canvas.end();
    int inked = 0, probes = 0;
    // Steps of 3 degrees make 120 probes about 5 pixels apart, so more than 30 and fewer than 120
    // of them must be inked.
    for (int deg = 0; deg < 360; deg += 3, ++probes) {
        const double a = deg * M_PI / 180;
        inked += IsTool(QPoint(200 + int(std::lround(99.5 * std::cos(a))), 200 + int(std::lround(99.5 * std::sin(a)))));
    }
    EXPECT_GT(inked, probes / 4);
    EXPECT_LT(inked, probes) << "dashes, not a solid ring";
    EXPECT_FALSE(IsTool({200, 200})) << "not filled";
    // The null canvas has no result to compare; the call passes by returning.
    DrawGeometricEllipse(nullptr, 0, 0, 1, 1);
}

// Starts from one watched state and varies it, probing the circle where it must appear, change
// colour or be absent.
TEST_F(ChartMarks, TheAnchorGuardCircleHasTheWatchRadiusWhileTheAnchorIsDownAndWatched)
{
    frame.palette = PaletteOfScheme(0);
    frame.pixelsPerMm = 3.78f;
    frame.pixelsPerNm = 1852.0f / 30000 * 1000 * 3.78f;
    const Colour two = ObjectColour(frame, 2), one = ObjectColour(frame, 1);
    const QPoint p = ScreenAt(kCentre, 0, 0);
    // The radius of 50 counts tens of metres: 500 m at 1:30000 and 3.78 pixels per mm is about 63
    // pixels. The 5 by 5 search in inked() absorbs the truncation.
    const int r = int(50 * 10.0 / 1852 * frame.pixelsPerNm);  // 500 m
    auto paint = [&](AnchorGuardState g) {
        // Each state starts on a white bitmap, otherwise a circle left from the previous state
        // would satisfy or spoil the next check.
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        PaintAnchorGuard(canvas, harness.view, frame, g);
    };
    auto inked = [&](QPoint at, Colour c) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (bitmap.valid(at + QPoint(dx, dy)) && bitmap.pixelColor(at + QPoint(dx, dy)) == ToQColor(c)) return true;
        return false;
    };
    const AnchorGuardState watched{false, 2, kCentre, 50, false, false};
    paint(watched);
    for (const QPoint d : {QPoint(r, 0), QPoint(-r, 0), QPoint(0, r), QPoint(0, -r)})
        EXPECT_TRUE(inked(p + d, two)) << d.x() << "," << d.y();
    EXPECT_TRUE(inked(p + QPoint(AnchorSizesFor(3780).ring, 0), two)) << "the anchor symbol";
    // About (31, 31) from the centre is 44 pixels out, inside the circle but clear of the anchor
    // symbol.
    EXPECT_FALSE(inked(p + QPoint(r / 2, r / 2), two)) << "not filled";
    paint({false, 2, kCentre, 50, true, false});
    EXPECT_TRUE(inked(p + QPoint(r, 0), one)) << "alarm: colour 1";
    // Each of these differs from the watched state in a single field, so each condition is shown
    // to hide the circle by itself.
    for (const AnchorGuardState off : {AnchorGuardState{true, 2, kCentre, 50, false, false},
                                       AnchorGuardState{false, 0, kCentre, 50, false, false},
                                       AnchorGuardState{false, 2, kCentre, 50, false, true}}) {
        paint(off);
        EXPECT_FALSE(inked(p + QPoint(r, 0), two));
    }
}

TEST_F(ChartMarks, AQrsGridHas16By11SquaresNumberedRowByRowWhateverItsSide)
{
    // Sides are tenths of a mile: 1 is about 23 pixels at this scale and 20 about 467, so the
    // largest grid runs far beyond the bitmap and must still be computed in full.
    for (const int side : {1, 5, 20}) {
        const QrsGridSlot grid{kCentre, side, 30.0};
        const double pixelsPerNm = 1852.0 / 30000 * 1000 * 3.78;  // 1:30000 at 3.78 pixels per mm
        QrsGridGeometry g;
        ASSERT_TRUE(QrsGridOnScreen(grid, harness.view, pixelsPerNm, g));
        // A set drops equal points, so 176 entries prove that no two numbers share a place.
        std::set<std::pair<int, int>> distinct;
        for (const QPoint& n : g.numbers) distinct.insert({n.x(), n.y()});
        EXPECT_EQ(g.numbers.size(), 176u);
        EXPECT_EQ(distinct.size(), 176u) << side;
        // Number 2 lies beside number 1 across the axis (to its left), number 12 along it.
        const QPoint one = g.numbers[0], two = g.numbers[1], twelve = g.numbers[11];
        const QPoint across = two - one, along = twelve - one;
        EXPECT_LE(across.x(), 0) << side << ": left of a north-north-easterly axis";
        EXPECT_LT(along.y(), 0) << side << ": up the axis";
    }
    // Painted: lines and numbers in the label colour; nothing for a grid without a side.
    QPainter canvas(&bitmap);
    PaintQrsGrid(&canvas, {kCentre, 0, 0.0}, harness.view, 100, kToolColour);
    canvas.end();
    EXPECT_EQ(ToolPixels(), 0);
    canvas.begin(&bitmap);
    // With the axis at 0 degrees the first line goes straight up the screen, which makes the probe
    // at the end simple.
    PaintQrsGrid(&canvas, {kCentre, 1, 0.0}, harness.view, 1852.0 / 30000 * 1000 * 3.78, kToolColour);
    canvas.end();
    EXPECT_GT(ToolPixels(), 500);
    // The first line runs from the origin up the axis.
    const QPoint o = ScreenAt(kCentre, 0, 0);
    EXPECT_TRUE(Near(o + QPoint(0, -20), 1));
}

}  // namespace
}  // namespace korvan::overlay::test
