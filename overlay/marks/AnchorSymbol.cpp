/*
 * Turns a pixel density into whole-pixel sizes and draws the anchor from them around the ring's
 * centre. The ellipse helper swaps only the pen, so a caller that wants a bare outline clears the
 * brush first.
 */
#include "overlay/marks/AnchorSymbol.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvan::overlay {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

}  // namespace

AnchorSymbolSizes AnchorSizesFor(double pixelsPerMetre)
{
    const double m = pixelsPerMetre * 0.001;  // pixels per millimetre
    AnchorSymbolSizes s;
    // With 4000 pixels per metre, m is 4: pen 2, ring 3, shank 12, stock 8, drop 4, crown offset
    // 6, crown 21.
    s.penWidth = std::max(2, Trunc(m * 0.6));
    s.ring = std::max(3, Trunc(m * 0.9));
    s.shank = Trunc(m * 3);
    s.stock = Trunc(m * 2.2);
    s.stockDrop = Trunc(m * 0.9) + 1;
    s.crownOffset = Trunc(m * 0.8) + s.ring;
    // In that example the arc's lowest point meets the lower shank end, 15 pixels below the ring's
    // centre: 21 - 6 and 3 + 12.
    s.crown = Trunc(m * 3.9) + 2 * s.ring;
    return s;
}

void DrawAnchorSymbol(QPoint at, double pixelsPerMetre, QPainter* canvas)
{
    if (!canvas) return;
    const AnchorSymbolSizes s = AnchorSizesFor(pixelsPerMetre);
    const QPen savedPen = canvas->pen();
    const QBrush savedBrush = canvas->brush();
    QPen pen = savedPen;
    pen.setWidth(s.penWidth);
    canvas->setPen(pen);
    canvas->setBrush(Qt::NoBrush);
    const int x = at.x(), y = at.y();
    // Crown: the lower part of the circle around Q, between the directions (-3, 5) and (3, 5)
    // from Q (screen y grows downwards).
    const QPoint q(x, y - s.crownOffset);
    // About 31 degrees. Qt measures arc angles anticlockwise from three o'clock in sixteenths of a
    // degree, so 270 points straight down.
    const double half = std::atan2(3.0, 5.0) * 180.0 / M_PI;  // degrees either side of straight down
    canvas->drawArc(QRect(q.x() - s.crown, q.y() - s.crown, 2 * s.crown, 2 * s.crown), int((270 - half) * 16),
                    int(2 * half * 16));
    // Ring, shank and stock.
    canvas->drawEllipse(QRect(x - s.ring, y - s.ring, 2 * s.ring, 2 * s.ring));
    canvas->drawLine(x, y + s.ring, x, y + s.ring + s.shank);
    canvas->drawLine(x, y - s.ring, x, y - s.ring - s.shank);
    const int stockY = y - s.ring - s.shank + s.stockDrop;
    canvas->drawLine(x - s.stock - 1, stockY, x + s.stock, stockY);
    canvas->setPen(savedPen);
    canvas->setBrush(savedBrush);
}

void DrawGeometricEllipse(QPainter* canvas, int x1, int y1, int x2, int y2)
{
    if (!canvas) return;
    const QPen savedPen = canvas->pen();
    QPen geometric(QBrush(savedPen.color()), savedPen.widthF(), savedPen.style(), Qt::FlatCap, Qt::MiterJoin);
    canvas->setPen(geometric);
    // A QRect made from two corners includes both, so the adjustment brings a box from 10 to 30
    // back from 21 to 20 pixels wide.
    canvas->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(0, 0, -1, -1));
    canvas->setPen(savedPen);
}

}  // namespace korvan::overlay
