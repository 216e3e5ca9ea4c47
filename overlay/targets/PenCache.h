#pragma once
// The pens and brushes of the overlay painters, kept from pass to pass: the painter takes a
// shared copy of a kept pen or brush, so that painting 2000 targets makes no new one. Main
// thread only.

#include <QPainter>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

void SetPen(QPainter& canvas, Colour colour, int width, Qt::PenStyle style = Qt::SolidLine,
            Qt::PenCapStyle cap = Qt::SquareCap);
// A solid brush of `colour`.
void SetBrush(QPainter& canvas, Colour colour);

}  // namespace korvan::overlay
