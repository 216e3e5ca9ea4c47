#pragma once
// The stored mariner objects drawn into the chart image after each chart redraw: circles,
// rectangles, kind-8 objects, route index lines, lines and areas, and last the marks, each
// kind walked in the store's (kind, id) order and drawn by the mariner object painter with its
// label, when the mariner-object display selection lets it through. Marks outside the chart area are skipped by their stored position; objects whose
// stored geometry is empty or degenerate draw nothing. The routes and the chart layer's route painter follow.
// Main thread only.

#include <QPainter>

#include "objects/TDbObj.h"
#include "objects/list/ObjectFilter.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay {

class StoredObjectsPainter final : public RoutesForChartLayer {
public:
    StoredObjectsPainter(objects::TDbObj& store, MarinerObjectPainter& painter, ProgramForMarinerObjects& program,
                         RoutesForChartLayer& routes)
        : store_(store), painter_(painter), program_(program), routes_(routes)
    {
    }

    // The stored objects, then the routes.
    void PaintRoutes(QPainter& chartImage) override;
    void PaintStoredObjects(QPainter& chartImage);

    // Objects drawn by the last pass, for the log and the tests.
    int DrawnCount() const { return drawn_; }

private:
    template <class Draw>
    void Walk(int16_t kind, Draw&& draw);
    void DrawLine(QPainter& canvas, const objects::IdRecord& header);
    // The object's label (its name, " (!)" with a text of its own), its text at `at` less 5 up.
    void DrawObjectLabel(QPainter& canvas, const objects::IdRecord& header, QPoint at);

    objects::TDbObj& store_;
    MarinerObjectPainter& painter_;
    ProgramForMarinerObjects& program_;
    RoutesForChartLayer& routes_;
    int drawn_ = 0;
    objects::ObjectFilter filter_;  // the display selection of the pass
};

}  // namespace korvan::overlay
