/*
 * Draws the vertices of an edited geometry as outline circles and joins them according to its
 * kind. Paint takes a snapshot and passes it on with the pan offset; DrawManualUpdateGeometry
 * guards the painter state around DrawVertices, which makes one pass and carries the first and
 * previous drawn points for the lines.
 */
#include "overlay/editing/ManualUpdateGeometry.h"

#include <exception>
#include <optional>
#include <string>

#include "chartview/MapView.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

VertexSizes VertexSizesOf(int pixelDensity)
{
    // Casting to int cuts the fraction off: density 3953 gives m = 3.953, so pens of 3, 3 and 4
    // and radii of 7 and 9. Below 1250 the two thinner pens come out as 0.
    const double m = pixelDensity * 0.001;
    return {int(0.8 * m), int(0.8 * m), int(1.2 * m), int(2 * m), int(2.5 * m)};
}

void ManualUpdateGeometryLayer::Paint(OverlayCanvas& on, bool)
{
    const ManualUpdateGeometryForOverlay geometry = updates_.EditedGeometry();
    if (!geometry.editing) return;
    DrawManualUpdateGeometry(on, geometry, on.frame.OverlayPanOffset);
}

void ManualUpdateGeometryLayer::DrawManualUpdateGeometry(OverlayCanvas& on, const ManualUpdateGeometryForOverlay& geometry,
                                                         QPoint offset)
{
    if (geometry.vertices.empty()) return;
    QPainter& canvas = on.canvas;
    canvas.save();
    try {
        // A std::exception ends here, so restore still runs and the pen and brush set below do not
        // leak into later drawing.
        DrawVertices(on, geometry, offset);
    } catch (const std::exception& e) {
        win::LogError("ManualUpdateGeometry", std::string("drawing ended: ") + e.what());
    }
    canvas.restore();
}

void ManualUpdateGeometryLayer::DrawVertices(OverlayCanvas& on, const ManualUpdateGeometryForOverlay& geometry,
                                             QPoint offset)
{
    QPainter& canvas = on.canvas;
    const Colour colour = on.frame.palette.NINFO;
    const VertexSizes size = VertexSizesOf(geometry.pixelDensity);
    canvas.setBrush(Qt::NoBrush);
    std::optional<QPoint> first, previous;
    int drawn = 0;
    for (const ce::GeoPoint& v : geometry.vertices) {
        // A skipped vertex leaves `previous` alone, so the line runs straight from the vertex
        // before it to the one after.
        if (v.lon == 0 || v.lat == 0) continue;
        QPoint p;
        if (!on.view.GeoToScreen(v, p)) continue;
        p += offset;
        if (geometry.kind > 0 && previous) {
            SetPen(canvas, colour, size.linePen);
            canvas.drawLine(*previous, p);
        }
        // Compares with the count of drawn vertices, not the index in the list: if the first of
        // three is skipped, selected 1 means the third.
        if (drawn == geometry.selected) {
            SetPen(canvas, colour, size.selectedPen);
            CircleAround(canvas, p.x(), p.y(), size.selectedRadius);
            AddDirtyAround(p, size.selectedRadius + size.selectedPen + 2);
        } else {
            SetPen(canvas, colour, size.vertexPen);
            CircleAround(canvas, p.x(), p.y(), size.vertexRadius);
            AddDirtyAround(p, size.vertexPen + size.vertexRadius + 2);
        }
        if (!first) first = p;
        previous = p;
        ++drawn;
    }
    if (geometry.kind > 1 && first && previous) {
        SetPen(canvas, colour, size.linePen);
        canvas.drawLine(*previous, *first);
    }
}

}  // namespace korvan::overlay
