#pragma once
// The pens and brushes of the overlay painters, kept from pass to pass: the painter takes a
// shared copy of a kept pen or brush, so that painting 2000 targets makes no new one. Main
// thread only.
//
// Fonts are set through SetFont, which leaves a canvas that writes with the font already as it
// is: a painter makes a new font of every font it is given, even its own.

#include <QPainter>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

void SetPen(QPainter& canvas, Colour colour, int width, Qt::PenStyle style = Qt::SolidLine,
            Qt::PenCapStyle cap = Qt::SquareCap);
// A solid brush of `colour`.
void SetBrush(QPainter& canvas, Colour colour);
// `font` on the canvas, unless the canvas's font equals it.
void SetFont(QPainter& canvas, const QFont& font);

}  // namespace korvan::overlay
