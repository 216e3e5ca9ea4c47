#pragma once
// Wide aliased lines for the marks the overlay draws by the thousand each frame (the routes a
// route controller reports, the lines of a TriNav system): every segment stroked on its own,
// without joins, a whole number of pixels wide with flat or square ends, solid or dashed with
// the pattern running on from one segment to the next.
//
// Written straight into the image the painter paints on (PlainImageOf) when the colour is
// opaque, the width 2 or more and the ends flat or square: a pixel is set when its centre lies
// inside the segment's rectangle, as the raster engine fills an aliased wide line (within its
// fixed-point rounding, about one edge pixel in two hundred). Otherwise the painter draws the
// segments with that pen in one call and its own pen is put back. Main thread only.

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <span>
#include <utility>

class QPainter;

namespace korvan::overlay {

struct PlainLinePen {
    QColor colour;
    int widthPx = 2;
    Qt::PenCapStyle cap = Qt::FlatCap;  // SquareCap: half the width beyond each end
    double dashPx = 0.0;                // pixels on, then gapPx off, along the lines; 0: solid
    double gapPx = 0.0;
};

void DrawPlainLines(QPainter& canvas, const PlainLinePen& pen, std::span<const QLineF> lines);

// The part of segment a-b within `bounds` as the range of its parameter (0 at a, 1 at b);
// none when the segment misses the bounds.
std::optional<std::pair<double, double>> ClipRange(const QRectF& bounds, QPointF a, QPointF b);

}  // namespace korvan::overlay
