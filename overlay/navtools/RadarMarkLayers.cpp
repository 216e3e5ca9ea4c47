/*
 * Paints the two radar marks, each from a fresh snapshot of the radar state, and draws nothing
 * when that snapshot holds no bearing or no cursor range. The bearing line is worked out in screen
 * pixels from its start, whereas the cursor is first projected from the antenna to a geographic
 * position and then to the screen.
 */
#include "overlay/navtools/RadarMarkLayers.h"

#include <cstdlib>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int kLineLength = 1600;
constexpr int kLineWidth = 2;
constexpr int kFirstPickedMode = 7, kLastPickedMode = 9;

}  // namespace

void RadarBearingLineLayer::Paint(OverlayCanvas& on, bool)
{
    const RadarMarksForOverlay marks = program_.RadarMarks();
    if (marks.bearingUpdateCounter <= 0) return;
    const bool fromPicked = marks.calculatorMode >= kFirstPickedMode && marks.calculatorMode <= kLastPickedMode;
    const QPoint start = ApplyPanOffset(on.frame, fromPicked ? marks.pickedPoint : on.frame.ownShip);
    // Adding 180 may pass 360, which DirectionLineEnd accepts: 350 becomes 530 and gives the same
    // end as 170.
    const double screenDeg = (fromPicked ? marks.bearingDeg + 180 : marks.bearingDeg) - on.frame.chartRotation;
    const QPoint far = DirectionLineEnd(start, kLineLength, screenDeg);
    DrawLine(on.canvas, on.frame.palette.DNGHL, kLineWidth, far, start, kDashDotDot);
    AddDirtyAround(far, 2);
    AddDirtyAround(start, 2);
}

void RadarCursorLayer::Paint(OverlayCanvas& on, bool tick)
{
    const RadarMarksForOverlay marks = program_.RadarMarks();
    if (marks.cursorRangeHundredths == 0) return;
    ce::GeoPoint at{};
    if (ce::geo::DirPosComputation(marks.antenna, at, ce::geo::deg2rad(marks.cursorBearingDeg),
                                   marks.cursorRangeHundredths * 0.01) != 0)
        return;
    QPoint p;
    if (!on.view.GeoToScreen(at, p)) return;
    // Compared before the pan offset is added, because frame.ownShip does not include it either.
    // The zone is a square with its edge included: a cursor 15 pixels off in both x and y is left
    // out, one 16 pixels off in x is drawn.
    if (std::abs(p.x() - on.frame.ownShip.x()) <= kNearOwnShip && std::abs(p.y() - on.frame.ownShip.y()) <= kNearOwnShip)
        return;
    p = ApplyPanOffset(on.frame, p);
    SetPen(on.canvas, on.frame.palette.target, kLineWidth);
    on.canvas.drawLine(p.x() - kHalfCross, p.y(), p.x() + kHalfCross, p.y());
    on.canvas.drawLine(p.x(), p.y() - kHalfCross, p.x(), p.y() + kHalfCross);
    if (tick) AddDirtyAround(p, kHalfCross + 2);
}

}  // namespace korvan::overlay
