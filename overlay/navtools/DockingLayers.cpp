/*
 * Draws the anchor's swing circle, either under the cursor while the anchor is being moved or at
 * its set position while the watch is on. The two painters exclude each other through
 * anchorBeingMoved and share DrawCircle.
 */
#include "overlay/navtools/DockingLayers.h"

#include <algorithm>

#include "chartview/MapView.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayFrame.h"
#include "overlay/marks/AnchorSymbol.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

void DockingLayers::PaintPlanning(OverlayCanvas& on)
{
    DockingForOverlay d = program_.Docking();
    if (!d.anchorBeingMoved) return;
    program_.MoveAnchorTo(on.frame.cursorGeo);
    // The snapshot was taken before the move, so the new position is written into it by hand.
    d.anchor = on.frame.cursorGeo;
    DrawCircle(on, d, true);
}

void DockingLayers::PaintDockingData(OverlayCanvas& on)
{
    const DockingForOverlay d = program_.Docking();
    if (d.anchorMode < 1 || d.anchorBeingMoved || !d.ownPositionValid) return;
    program_.CheckAnchorWatch();
    // Read again after the check, so that an alarm it changes shows in this same pass.
    DrawCircle(on, program_.Docking(), false);
}

void DockingLayers::DrawCircle(OverlayCanvas& on, const DockingForOverlay& d, bool withSymbol)
{
    QPoint at;
    if (!on.view.GeoToScreen(d.anchor, at)) return;
    at = ApplyPanOffset(on.frame, at);
    // Whole pixels, cut off: 0.25 NM at 301 pixels per NM gives 75.
    const int r = int(d.radiusNm * on.frame.pixelsPerNm);
    SetPen(on.canvas, d.alarm ? on.frame.palette.DNGHL : on.frame.palette.UINFB,
           std::max(2, MmPixels(on.frame, 0.6)));
    on.canvas.setBrush(Qt::NoBrush);
    DrawGeometricEllipse(&on.canvas, at.x() - r, at.y() - r, at.x() + r, at.y() + r);
    if (withSymbol) DrawAnchorSymbol(at, on.frame.pixelsPerMm * 1000.0, &on.canvas);
    AddDirtyAround(at, r + 1);
}

}  // namespace korvan::overlay
