#pragma once
// The pens of the target painters, kept from pass to pass: the painter takes a shared copy of a
// kept pen, so that painting 2000 targets makes no new pen. Main thread only.

#include <QPainter>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

void SetPen(QPainter& canvas, Colour colour, int width, Qt::PenStyle style = Qt::SolidLine,
            Qt::PenCapStyle cap = Qt::SquareCap);

}  // namespace korvan::overlay
