/*
 * Draws the camera's aim over the chart from one snapshot taken at the start of each pass. Paint
 * decides from mode and zoom which parts appear, and both helpers start their lines at the same
 * panned own-ship point. Each helper also marks dirty what it drew at the far end.
 */
#include "overlay/navtools/CameraLayer.h"

#include <QString>

#include <cstdlib>

#include "chartview/MapView.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/navtools/NavigationToolLayers.h"

namespace korvan::overlay {

namespace {

constexpr int kLineWidth = 2;
constexpr int kEndDirtyHalf = 2;

// Corrects by one turn only, so the input must lie within a turn of the range. With direction 350,
// field of view 40 and chart rotation 0 the right edge comes to 370 and becomes 10.
double Normalised(double deg)
{
    if (deg < 0.0) return deg + 360.0;
    if (deg >= 360.0) return deg - 360.0;
    return deg;
}

void TargetLineAndLabel(OverlayCanvas& on, const CameraForOverlay& camera, QPoint own)
{
    QPoint onChart;
    if (!camera.targetSet || !on.view.GeoToScreen(camera.target, onChart)) return;
    // The cursor is compared with the target before the pan offset is applied. The test is a
    // square: 10 pixels off on both axes is near, 11 on either is not.
    const bool near = std::abs(on.frame.cursor.x() - onChart.x()) < CameraLayer::kLabelNearPx &&
                      std::abs(on.frame.cursor.y() - onChart.y()) < CameraLayer::kLabelNearPx;
    const QPoint target = ApplyPanOffset(on.frame, onChart);
    DrawLine(on.canvas, on.frame.palette.NINFO, kLineWidth, own, target, kDashDot);
    const QString text = QStringLiteral("CAM");
    const int x = target.x(), y = target.y();
    const int width = near ? DrawLabel(on.canvas, on.primitives, x - 20, y - 12, camera.windowColour, text,
                                       on.frame.palette.NINFO, false)
                           : DrawSmallLabel(on.canvas, x - 13, y - 7, camera.windowColour, text, on.frame.palette.NINFO);
    // Both label sizes share one rectangle, which starts at the larger label's offset.
    AddOverlayDirtyRect(x - 20, y - 16, x + 13 + width, y + 30);
}

void FieldOfView(OverlayCanvas& on, const CameraForOverlay& camera, QPoint own)
{
    for (const double side : {-0.5, 0.5}) {
        const double screenDeg =
            Normalised(double(camera.directionDeg) + side * double(camera.fieldOfViewDeg) - on.frame.chartRotation);
        const QPoint far = DirectionLineEnd(own, CameraLayer::kLineLength, screenDeg);
        DrawLine(on.canvas, on.frame.palette.NINFO, kLineWidth, own, far, kDashDotDot);
        AddDirtyAround(far, kEndDirtyHalf);
    }
}

}  // namespace

void CameraLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const CameraForOverlay camera = program_.Camera();
    if (!camera.controlOn || on.frame.zoomStep >= kZoomStepsBelow || !camera.ownPositionValid) return;
    const QPoint own = ApplyPanOffset(on.frame, on.frame.ownShip);
    if (camera.mode == kModeTracking) TargetLineAndLabel(on, camera, own);
    if (camera.mode == kModeTurning || camera.mode == kModeTracking) FieldOfView(on, camera, own);
}

}  // namespace korvan::overlay
