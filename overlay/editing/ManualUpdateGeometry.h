#pragma once
// The vertices of a manual chart update's geometry while it is edited: a circle at each vertex,
// a bigger one at the selected vertex, and for a line or an area the lines between them (an
// area closed back to its first vertex). Sizes follow the main view's pixel density. Vertices
// on the equator or the prime meridian are left out and do not count for the selection.
// Main thread only, inside the overlay pass.

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

struct ManualUpdateGeometryForOverlay {
    bool editing = false;             // the manual update window shows its geometry page
    std::vector<ce::GeoPoint> vertices;
    int kind = 0;                     // 0 points, 1 line, 2 and above area
    int selected = -1;                // index among the drawn vertices
    int pixelDensity = 0;             // main view, pixels per millimetre x 1000
};

class ManualUpdatesForOverlay {
public:
    virtual ~ManualUpdatesForOverlay() = default;
    virtual ManualUpdateGeometryForOverlay EditedGeometry() const = 0;
};

// The pen widths and circle radii (pixels) of a pixel density.
struct VertexSizes {
    int vertexPen, linePen, selectedPen, vertexRadius, selectedRadius;
};
VertexSizes VertexSizesOf(int pixelDensity);

class ManualUpdateGeometryLayer final : public LayerPainter {
public:
    explicit ManualUpdateGeometryLayer(const ManualUpdatesForOverlay& updates) : updates_(updates) {}
    void Paint(OverlayCanvas& on, bool tick) override;
    // The drawing itself, with `offset` added to every screen point.
    static void DrawManualUpdateGeometry(OverlayCanvas& on, const ManualUpdateGeometryForOverlay& geometry, QPoint offset);

private:
    static void DrawVertices(OverlayCanvas& on, const ManualUpdateGeometryForOverlay& geometry, QPoint offset);
    const ManualUpdatesForOverlay& updates_;
};

}  // namespace korvan::overlay
