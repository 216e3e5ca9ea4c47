/*
 * Paints bearing lines and range rings from one snapshot of the tool settings per paint. Each
 * shown entry starts from its own geographic origin or from own ship, and screen origins are
 * shifted by the pan offset before anything is drawn there. Lines are plain pixel geometry through
 * DirectionLineEnd, while rings hand a geographic centre to DrawGeoCircle, which draws with the
 * pen set just before the call.
 */
#include "overlay/navtools/NavigationToolLayers.h"

#include <cmath>
#include <numbers>

#include "chartview/MapView.h"
#include "overlay/navtools/GeoCircle.h"

namespace korvan::overlay {

namespace {

constexpr int kOriginDotRadius = 4;
constexpr int kOriginDirtyHalf = 6;
constexpr int kEndDirtyHalf = 2;
constexpr int kLineWidth = 2;
constexpr int kRingWidth = 3;
// EBL 1 / VRM 1 dotted, EBL 2 / VRM 2 dashed.
constexpr std::array<LineStyle, 2> kMarkerStyles{kDot, kDash};
constexpr std::array<Qt::PenStyle, 2> kRingPenStyles{Qt::DotLine, Qt::DashLine};

void OriginDot(OverlayCanvas& on, QPoint at)
{
    on.canvas.setPen(QPen(ToQColor(on.frame.palette.NINFO), 1));
    on.canvas.setBrush(ToQColor(on.frame.palette.NINFO));
    on.canvas.drawEllipse(at, kOriginDotRadius, kOriginDotRadius);
    on.canvas.setBrush(Qt::NoBrush);
}

}  // namespace

QPoint DirectionLineEnd(QPoint from, int length, double screenDeg)
{
    const double a = screenDeg * std::numbers::pi / 180.0;
    // The added quarter turn makes 0 point up and 90 to the right: at 90 the cosine is -1, so a
    // length of 1600 gives x + 1600 and leaves y unchanged. Negative angles and angles above 360
    // also work, since sine and cosine repeat.
    return {from.x() - int(std::trunc(length * std::cos(std::numbers::pi / 2 + a))),
            from.y() - int(std::trunc(length * std::sin(std::numbers::pi / 2 + a)))};
}

void BearingLinesLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const NavigationToolsForOverlay tools = program_.NavigationTools();
    for (size_t i = 0; i < tools.eblShown.size(); ++i) {
        if (!tools.eblShown[i]) continue;
        const BearingLineMarker& ebl = tools.markers.ebl[i];
        QPoint origin;
        if (ebl.offsetOrigin) {
            if (!on.view.GeoToScreen(ebl.origin, origin)) continue;
        } else {
            if (!tools.ownPositionValid) continue;
            origin = on.frame.ownShip;
        }
        origin = ApplyPanOffset(on.frame, origin);
        if (ebl.offsetOrigin) OriginDot(on, origin);
        AddDirtyAround(origin, kOriginDirtyHalf);
        const QPoint far = DirectionLineEnd(origin, kLineLength, ebl.bearingDeg - on.frame.chartRotation);
        DrawLine(on.canvas, on.frame.palette.NINFO, kLineWidth, far, origin, kMarkerStyles[i]);
        AddDirtyAround(far, kEndDirtyHalf);
    }
}

void RangeRingsLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    if (on.frame.zoomStep >= kZoomStepsBelow) return;
    const NavigationToolsForOverlay tools = program_.NavigationTools();
    for (size_t i = 0; i < tools.vrmShown.size(); ++i) {
        if (!tools.vrmShown[i]) continue;
        const RangeRingMarker& vrm = tools.markers.vrm[i];
        if (!vrm.offsetOrigin && !tools.ownPositionValid) continue;
        const ce::GeoPoint centre = vrm.offsetOrigin ? vrm.origin : tools.ownPosition;
        if (vrm.offsetOrigin) {
            QPoint origin;
            // A centre that does not convert to a screen point costs only the dot; the ring is
            // still drawn, since part of it may reach the chart area.
            if (on.view.GeoToScreen(centre, origin)) {
                origin = ApplyPanOffset(on.frame, origin);
                OriginDot(on, origin);
                AddDirtyAround(origin, kOriginDirtyHalf);
            }
        }
        on.canvas.setPen(QPen(ToQColor(on.frame.palette.NINFO), kRingWidth, kRingPenStyles[i]));
        DrawGeoCircle(on, centre, vrm.rangeNm, 0.0);
        // Back to a solid pen, so that later drawing on this canvas does not take over the dots or
        // dashes.
        on.canvas.setPen(QPen(ToQColor(on.frame.palette.NINFO), kRingWidth, Qt::SolidLine));
    }
}

}  // namespace korvan::overlay
