#pragma once
// One whole drawing of a chart database into an image: the query of the view's area at the
// projection's scale, the no-data background, the presentation's colours of a scheme and the
// draw object's play. Used by the picture tool and the benchmark, and as the shortest path
// from a database to a picture.

#include <QImage>
#include <memory>

#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"

namespace ce {

struct SnapshotRequest {
    ProjectionInit geometry;
    QSize size{1280, 1024};
    double rotationDeg = 0;
    int32_t scheme = 0;                       // ColourScheme
    PropertyTable properties;                 // depth contours and the other view properties
    const ViewingGroupFilter* groups = nullptr;
    QueryFilter* filter = nullptr;
    DisplayList* info = nullptr;
    DrawEvents* events = nullptr;
    // The draw object to draw with, which keeps its scene for the next drawing of the same view;
    // null: a new one for this drawing.
    Draw* draw = nullptr;
};

// The picture; a null image when the geometry is refused, the size is empty or no memory is left
// for the picture.
QImage drawChart(const std::shared_ptr<Database>& db, const SnapshotRequest& request);

}  // namespace ce
