/*
 * Projects the edited line's points to the screen, puts the cursor in place of the point in hand,
 * and joins the result in one polyline. The same screen points then serve for the dirty marks.
 */
#include "overlay/editing/EditedLineLayer.h"

#include <QPolygon>

#include "chartview/MapView.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {
constexpr int kDirtyHalf = 2;
}

void EditedLineLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const EditedLineForOverlay line = program_.EditedLine();
    if (!line.editing || line.points.empty()) return;
    QPolygon points;
    for (size_t i = 0; i < line.points.size(); ++i) {
        QPoint p;
        // movedPoint 3 matches index 2. The cursor stands in even where the stored position has no
        // place on the screen.
        if (int(i) + 1 == line.movedPoint)
            p = on.frame.cursor;
        else if (!on.view.GeoToScreen(line.points[i], p))
            continue;
        points << ApplyPanOffset(on.frame, p);
    }
    SetPen(on.canvas, ObjectColour(on.frame, line.colour), kWidth);
    if (points.size() > 1) on.canvas.drawPolyline(points);
    for (const QPoint& p : points) AddDirtyAround(p, kDirtyHalf);
}

}  // namespace korvan::overlay
