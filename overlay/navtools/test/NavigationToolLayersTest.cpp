// The electronic bearing lines and variable range markers on the overlay: their origins (own
// ship or an offset chart position), directions turned with the chart, line styles and the zoom
// steps at which the rings are left out.

#include <gtest/gtest.h>

#include "overlay/navtools/NavigationToolLayers.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

// The layers ask for the tools through this interface, so a test changes `tools` between two
// passes and the next Paint shows it.
class FakeTools : public ProgramForNavigationTools {
public:
    NavigationToolsForOverlay NavigationTools() const override { return tools; }
    NavigationToolsForOverlay tools;
};

class NavigationToolLayers : public NavToolCanvasTest {
protected:
    NavigationToolLayers()
    {
        program.tools.ownPosition = kCentre;
        program.tools.ownPositionValid = true;
        // Own ship's pixel comes from the same projection as its chart position, so lines starting
        // at the pixel and rings around the position share one origin.
        EXPECT_TRUE(harness.view.GeoToScreen(kCentre, frame.ownShip));
    }
    // Tool pixels among the 60 points 40..160 pixels from `from` towards `screenDeg`.
    int InkedAlong(QPoint from, double screenDeg) const
    {
        // Starting 40 pixels out keeps the dot of an offset origin out of the count.
        int n = 0;
        for (int d = 40; d < 160; d += 2) n += IsTool(DirectionLineEnd(from, d, screenDeg));
        return n;
    }
    // Declared before the layers, which are constructed with a reference to it.
    FakeTools program;
    BearingLinesLayer ebls{program};
    RangeRingsLayer vrms{program};
};

TEST_F(NavigationToolLayers, BearingLinesRunFromTheirOriginAlongTheBearingLessTheChartRotation)
{
    struct Case {
        const char* what;
        int ebl;
        double bearing;
        float rotation;
        bool offset;
        double screenDeg;
    };
    // The screen direction is the bearing less the rotation: EBL 2 at 90 on a chart turned 90
    // points to 90 - 90 = 0, straight up. Only the frame's rotation changes; the view itself stays
    // as it was.
    for (const Case c : {Case{"EBL 1 east", 0, 90, 0, false, 90}, Case{"EBL 2 on a chart turned 90", 1, 90, 90, false, 0},
                         Case{"EBL 1 offset, south-west", 0, 225, 0, true, 225}}) {
        // Just one line is shown per case, so ink from the other cannot satisfy or spoil the
        // counts.
        program.tools.eblShown = {c.ebl == 0, c.ebl == 1};
        BearingLineMarker& m = program.tools.markers.ebl[size_t(c.ebl)];
        m = {c.bearing, c.offset, {}};
        QPoint origin = frame.ownShip;
        if (c.offset) {
            origin = ScreenAt(kCentre, 0, 0.3);
            // The origin is chosen as a pixel and turned back into a chart position, which the
            // layer must project to the same place again.
            harness.view.ScreenToGeo(origin, m.origin);
        }
        frame.chartRotation = c.rotation;
        Paint(ebls);
        const int inked = InkedAlong(origin, c.screenDeg);
        // Of the 60 samples more than 15 and fewer than 55 must be inked, which leaves room for
        // gaps in the line style but rules out a solid line.
        EXPECT_GT(inked, 15) << c.what;
        EXPECT_LT(inked, 55) << c.what << ": dotted or dashed, not solid";
        EXPECT_EQ(InkedAlong(origin, c.screenDeg + 90), 0) << c.what;
        // The dot of an offset origin reaches 3 pixels beside the line.
        EXPECT_EQ(IsTool(DirectionLineEnd(origin, 3, c.screenDeg + 90)), c.offset) << c.what;
    }
}

TEST_F(NavigationToolLayers, HiddenPanelsAndAnUnknownOwnPositionDrawNothing)
{
    program.tools.markers.ebl[0].bearingDeg = 45;
    program.tools.markers.vrm[0].rangeNm = 0.3;
    Paint(ebls);
    Paint(vrms);
    EXPECT_EQ(ToolPixels(), 0);
    program.tools.eblShown = {true, false};
    program.tools.vrmShown = {true, false};
    // The panels are now shown, so the missing own position is the one thing left that can keep
    // the layers from drawing.
    program.tools.ownPositionValid = false;
    Paint(ebls);
    EXPECT_EQ(ToolPixels(), 0);
    Paint(vrms);
    EXPECT_EQ(ToolPixels(), 0);
}

TEST_F(NavigationToolLayers, RangeRingsAreGeodesicCirclesAroundTheirOriginBelowZoomStep18)
{
    program.tools.vrmShown = {true, true};
    program.tools.markers.vrm[0] = {0.3, false, {}};
    ce::GeoPoint offset{};
    // The direction is in radians, so M_PI is due south. Ring 2 then passes 0.25 - 0.2 = 0.05 NM
    // north of own ship, clear of the pixel tested below.
    ce::geo::DirPosComputation(kCentre, offset, M_PI, 0.2);
    program.tools.markers.vrm[1] = {0.25, true, offset};
    Paint(vrms);
    for (int bearing = 0; bearing < 360; bearing += 30) {
        EXPECT_TRUE(Near(ScreenAt(kCentre, bearing, 0.3), 3)) << "VRM 1 at " << bearing;
        EXPECT_TRUE(Near(ScreenAt(offset, bearing, 0.25), 3)) << "VRM 2 at " << bearing;
    }
    QPoint offsetScreen;
    ASSERT_TRUE(harness.view.GeoToScreen(offset, offsetScreen));
    // An offset ring has a dot at its origin, while a ring around own ship adds none there.
    EXPECT_TRUE(IsTool(offsetScreen));
    EXPECT_FALSE(IsTool(frame.ownShip));
    // The passes above ran at the fixture's zoom step 7; from 18 on both rings must vanish though
    // they are still switched on.
    for (const int step : {18, 19, 20}) {
        frame.zoomStep = step;
        Paint(vrms);
        EXPECT_EQ(ToolPixels(), 0) << step;
    }
}

}  // namespace
}  // namespace korvan::overlay::test
