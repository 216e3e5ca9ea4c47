/*
 * Collects the chart pixels of a stretch of waypoints and strokes them as one open line, restoring
 * the painter's state afterwards.
 */
#include "routefiles/dialogs/RoutePreview.h"

#include <QPen>
#include <QPolygon>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"

namespace korvan::routefiles {

void DrawRoutePreview(QPainter& canvas, const MainWindowForRouteLibraryDialogs& window, const core::R_typ& route,
                      int from, int to)
{
    QPolygon line;
    // Clipped to the slots of the array, not to the route's count.
    for (int i = std::max(0, from); i <= to && i < core::kRouteSlots; ++i) {
        QPoint pixel;
        const core::WP_typ& wp = route.waypoints[i];
        // A waypoint without a pixel is skipped and its neighbours are joined directly.
        if (window.GeoToScreen(ce::GeoPoint{wp.lon, wp.lat}, pixel)) line << pixel;
    }
    if (line.size() < 2) return;
    canvas.save();
    canvas.setPen(QPen(core::ToQColor(core::CurrentColours().samples.magenta), 4));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolyline(line);
    canvas.restore();
}

}  // namespace korvan::routefiles
