/*
 * Projects the anchor position, sets the alarm-dependent pen and an empty brush, then has the
 * symbol helpers draw the circle and the anchor with them.
 */
#include "overlay/marks/AnchorGuard.h"

#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/marks/AnchorSymbol.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

void PaintAnchorGuard(QPainter& canvas, const chartview::MapView& view, const OverlayFrame& frame,
                      const AnchorGuardState& guard)
{
    if (guard.anchorUp || guard.mode < 1 || guard.beingMoved) return;
    QPoint p;
    if (!view.GeoToScreen(guard.position, p)) return;
    const double density = frame.pixelsPerMm * 1000.0;  // pixels per metre of screen
    // The integer division keeps whole pixels per millimetre: 5.7 becomes 5 and gives a 3-pixel
    // pen, while 3.7 becomes 3 and gets the 2-pixel minimum.
    const int q = int(density) / 1000;
    SetPen(canvas, ObjectColour(frame, guard.alarmActive ? 1 : 2), std::max(2, int(q * 0.6)));
    // A range of 50 is 500 m or 0.27 NM; at 200 pixels per NM, r is 53.
    const double radiusNm = guard.rangeTensOfMetres * 10.0 / ce::geo::kMetresPerNauticalMile;
    const int r = int(radiusNm * frame.pixelsPerNm);
    canvas.setBrush(Qt::NoBrush);
    DrawGeometricEllipse(&canvas, p.x() - r, p.y() - r, p.x() + r, p.y() + r);
    canvas.setPen(QPen(canvas.pen().color(), canvas.pen().widthF(), Qt::SolidLine));
    DrawAnchorSymbol(p, density, &canvas);
}

}  // namespace korvan::overlay
