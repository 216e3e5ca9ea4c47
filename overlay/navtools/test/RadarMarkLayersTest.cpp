// The radar bearing line and the radar cursor mark on the overlay.

#include <gtest/gtest.h>

#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "overlay/navtools/RadarMarkLayers.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

// Returns a copy of `marks` on each call, so changes made between passes reach the layers at the
// next one.
class FakeRadar : public ProgramForRadarMarks {
public:
    RadarMarksForOverlay RadarMarks() const override { return marks; }
    RadarMarksForOverlay marks;
};

class RadarMarks : public NavToolCanvasTest, public ::testing::WithParamInterface<int> {
protected:
    RadarMarks()
    {
        // The whole palette is replaced first and the two mark colours are set afterwards; the
        // other way round the scheme would overwrite them and ToolPixels would find nothing.
        frame.palette = PaletteOfScheme(GetParam());
        frame.palette.DNGHL = kToolColour;
        frame.palette.target = kToolColour;
        EXPECT_TRUE(harness.view.GeoToScreen(kCentre, frame.ownShip));
        radar.marks.antenna = kCentre;
    }
    // Hides the base class's Paint, so the call is qualified, and makes each pass a tick.
    void Paint(LayerPainter& layer) { NavToolCanvasTest::Paint(layer, true); }
    int InkedAlong(QPoint from, double screenDeg) const
    {
        int n = 0;
        for (int d = 20; d < 180; d += 2) n += Near(DirectionLineEnd(from, d, screenDeg), 1);
        return n;
    }
    FakeRadar radar;
    RadarBearingLineLayer line{radar};
    RadarCursorLayer cursor{radar};
};

TEST_P(RadarMarks, TheBearingLineRunsFromOwnShipOrBackFromThePickedPoint)
{
    radar.marks.bearingDeg = 60;
    Paint(line);
    EXPECT_EQ(ToolPixels(), 0) << "no bearing from the radar lately";
    // With the bearing unchanged, a counter above zero is what makes the line appear.
    radar.marks.bearingUpdateCounter = 10;
    frame.chartRotation = 30;
    Paint(line);
    // Bearing 60 less rotation 30 is 30 on the screen; more than half of the 80 samples must be
    // inked.
    EXPECT_GT(InkedAlong(frame.ownShip, 30), 40);
    EXPECT_EQ(InkedAlong(frame.ownShip, 210), 0);
    radar.marks.calculatorMode = 8;
    radar.marks.pickedPoint = {100, 300};
    Paint(line);
    // The direction is 30 + 180 = 210. From (100, 300) the line leaves the bitmap after about 115
    // pixels, so only some 48 of the 80 samples can be inked.
    EXPECT_GT(InkedAlong({100, 300}, 210), 40) << "reversed from the picked point";
}

TEST_P(RadarMarks, TheCursorCrossLiesAtTheCursorsRangeAndBearingButNotOnOwnShip)
{
    radar.marks.cursorRangeHundredths = 30;  // 0.3 NM
    radar.marks.cursorBearingDeg = 90;
    const QPoint at = ScreenAt(kCentre, 90, 0.3);
    Paint(cursor);
    // A radius of 0 demands the exact pixel: the cross has its centre here and its arms reach at
    // least 18 pixels to the right and up.
    EXPECT_TRUE(Near(at, 0));
    EXPECT_TRUE(Near(at + QPoint(18, 0), 0));
    EXPECT_TRUE(Near(at + QPoint(0, -18), 0));
    // The diagonal stays empty, so the mark is an upright cross and not a box or a disc.
    EXPECT_FALSE(Near(at + QPoint(15, 15), 2));
    radar.marks.cursorRangeHundredths = 1;  // a few pixels from own ship
    Paint(cursor);
    EXPECT_EQ(ToolPixels(), 0);
    radar.marks.cursorRangeHundredths = 0;
    Paint(cursor);
    EXPECT_EQ(ToolPixels(), 0);
}

// Runs each test above once per colour scheme, which the constructor reads through GetParam.
INSTANTIATE_TEST_SUITE_P(DayAndNight, RadarMarks, ::testing::Values(ce::kDayBright, ce::kNight));

}  // namespace
}  // namespace korvan::overlay::test
