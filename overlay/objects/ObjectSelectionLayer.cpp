/*
 * Draws the objects of the tool in use once more on the overlay and then lays the highlight of the
 * selected route over them. Paint takes one snapshot of the tool state, and its checks decide what
 * is shown; DrawHighlight joins the route's positions into a polyline.
 */
#include "overlay/objects/ObjectSelectionLayer.h"

#include <QPolygon>

#include <algorithm>

#include "chartview/MapView.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {
constexpr int kDirtyTop = 30, kDirtyMargin = 5;
}

void ObjectSelectionLayer::Paint(OverlayCanvas& on, bool tick)
{
    if (!tick) return;
    const ObjectSelectionForOverlay s = program_.ObjectSelection();
    if (s.chartDragged || s.mode < kSelectTracks || s.mode > kSelectSymbols) return;
    // This leaves out the stored routes too, not just the highlight.
    if (s.mode == kSelectRoutes && s.pickOrAddRouteDown && !(s.showAllRoutesSelect && !s.libraryTab)) return;
    on.canvas.save();
    // Shifts the stored objects by the pan. The state must be restored before DrawHighlight, which
    // adds the pan to its points itself and would otherwise shift them twice.
    on.canvas.translate(ApplyPanOffset(on.frame, QPoint(0, 0)));
    program_.DrawObjectsOfSelection(on.canvas, s.mode);
    on.canvas.restore();
    if (s.mode != kSelectRoutes) return;  // only routes are selected in the list for the chart
    if (s.libraryTab) {
        if (!s.libraryKey.empty()) DrawHighlight(on, program_.LibraryRoutePoints(s.libraryKey));
    } else if (s.highlightedRouteId != 0) {
        DrawHighlight(on, program_.StoredPoints(s.highlightedRouteId));
    }
}

void ObjectSelectionLayer::DrawHighlight(OverlayCanvas& on, const std::vector<ce::GeoPoint>& points)
{
    if (points.size() < 2) return;
    QPolygon line;
    // A position that cannot be converted is left out and its neighbours are joined directly.
    for (size_t i = 0; i < std::min(points.size(), kHighlightPointLimit); ++i)
        if (QPoint p; on.view.GeoToScreen(points[i], p)) line << ApplyPanOffset(on.frame, p);
    if (line.size() < 2) return;
    const size_t scheme = size_t(std::clamp(on.frame.colourScheme, 0, int(kObjectHighlightColours.size()) - 1));
    SetPen(on.canvas, kObjectHighlightColours[scheme], kHighlightWidth);
    on.canvas.drawPolyline(line);
    const int width = on.bitmap.width();
    AddOverlayDirtyRect(0, kDirtyTop, width - kDirtyMargin, width - kDirtyMargin);
}

}  // namespace korvan::overlay
