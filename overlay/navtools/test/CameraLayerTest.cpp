// The camera's line, label and field of view on the overlay.

#include <gtest/gtest.h>

#include "overlay/navtools/CameraLayer.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

class FakeCamera : public ProgramForCamera {
public:
    CameraForOverlay Camera() const override { return camera; }
    CameraForOverlay camera;
};

class CameraOnOverlay : public NavToolCanvasTest {
protected:
    // The target lies 0.4 NM due east, in the middle of the field of view. The mode is left for
    // each test to set.
    CameraOnOverlay()
    {
        EXPECT_TRUE(harness.view.GeoToScreen(kCentre, frame.ownShip));
        frame.cursor = {0, 0};
        program.camera = {.controlOn = true, .targetSet = true, .directionDeg = 90, .fieldOfViewDeg = 40,
                          .ownPositionValid = true};
        ce::geo::DirPosComputation(kCentre, program.camera.target, M_PI / 2, 0.4);
        target = ScreenAt(kCentre, 90, 0.4);
    }
    int InkedAlong(double screenDeg, int from = 40, int to = 190) const
    {
        int n = 0;
        // Walks outward from own ship in steps of 2 pixels, 75 samples with the default range.
        // Starting at 40 keeps clear of anything drawn close around the ship.
        for (int d = from; d < to; d += 2) n += Near(DirectionLineEnd(frame.ownShip, d, screenDeg), 1);
        return n;
    }
    FakeCamera program;
    CameraLayer layer{program};
    QPoint target;
};

TEST_F(CameraOnOverlay, ATrackingCameraIsJoinedToItsTargetAndShowsItsFieldOfView)
{
    program.camera.mode = CameraLayer::kModeTracking;
    Paint(layer);
    // The field of view's two sides at 90 +- 20 degrees, nothing straight ahead of the ship.
    EXPECT_GT(InkedAlong(70), 30);
    EXPECT_GT(InkedAlong(110), 30);
    // A direction outside the sector must stay blank, so a filled or misdirected sector cannot
    // pass on the two sides alone.
    EXPECT_EQ(InkedAlong(0), 0);
    // The line to the target and the label there.
    EXPECT_GT(Inked(kToolColour, QRect(target.x() - 40, target.y() - 4, 30, 8)), 3) << "the line to the target";
    EXPECT_GT(Inked(kToolColour, QRect(target.x() - 13, target.y() - 7, 30, 20)), 10) << "\"CAM\"";
}

TEST_F(CameraOnOverlay, ATurningCameraShowsOnlyItsFieldOfView)
{
    program.camera.mode = CameraLayer::kModeTurning;
    frame.chartRotation = 30;  // the sides turn with the chart
    Paint(layer);
    // Direction 90 less the rotation of 30 is 60 on the screen, and half the field of 40 to either
    // side gives 40 and 80.
    EXPECT_GT(InkedAlong(40), 30);
    EXPECT_GT(InkedAlong(80), 30);
    // The view itself is not turned, so a line to the target would still run at 90 on the screen.
    EXPECT_EQ(InkedAlong(90, 60, 190), 0) << "no line to the target";
}

TEST_F(CameraOnOverlay, NothingIsDrawnWithTheControlOffAtSmallScalesOrInOtherModes)
{
    struct Case {
        const char* what;
        bool controlOn;
        int mode;
        int zoomStep;
    };
    // Each row breaks one condition and keeps the other two as they should be for drawing, so a
    // failure points at a single check. The target stays set throughout.
    for (const Case c : {Case{"control off", false, 7, 7}, Case{"zoom step 14", true, 7, 14},
                         Case{"switched on, not turning", true, 2, 7}}) {
        program.camera.controlOn = c.controlOn;
        program.camera.mode = c.mode;
        frame.zoomStep = c.zoomStep;
        Paint(layer);
        EXPECT_EQ(ToolPixels(), 0) << c.what;
    }
}

}  // namespace
}  // namespace korvan::overlay::test
