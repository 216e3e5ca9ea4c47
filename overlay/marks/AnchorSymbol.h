#pragma once
// The anchor symbol and the anchor guard circle on the chart.
//
// The symbol is sized from the main view's pixel density (pixels per metre of screen): a ring of
// radius max(3, 0.9 mm), a shank of 3 mm above and below it, a stock across the upper shank and
// a crown arc below, drawn with the canvas pen's colour at max(2, 0.6 mm) wide and no fill. The
// guard circle is an ellipse with a flat-capped pen of the canvas pen's colour, style and width,
// so that wide dashed outlines keep even edges. Both leave the canvas pen and brush as they were.
// Main thread only.

#include <QPoint>

class QPainter;

namespace korvan::overlay {

// The symbol's sizes in pixels for a density in pixels per metre of screen.
struct AnchorSymbolSizes {
    int penWidth = 2;
    int ring = 3;    // ring radius
    int shank = 0;   // shank length beyond the ring
    int stock = 0;   // half width of the stock
    int stockDrop = 0;
    int crownOffset = 0;  // crown centre above the ring centre
    int crown = 0;   // crown radius
};
AnchorSymbolSizes AnchorSizesFor(double pixelsPerMetre);

void DrawAnchorSymbol(QPoint at, double pixelsPerMetre, QPainter* canvas);

// The ellipse in the box (x1, y1)..(x2, y2) with a geometric pen made from the canvas pen.
void DrawGeometricEllipse(QPainter* canvas, int x1, int y1, int x2, int y2);

}  // namespace korvan::overlay
