#pragma once
// The symbols of piracy incidents, one per incident type: a triangle (hijack), a square
// (kidnapping), a diamond (armed robbery) and a circle (armed assault) filled; a square (theft)
// with a bar; and the attempts left open: a triangle (attempted attack), a diamond (attempted
// boarding) and a circle (suspicious approach). An unknown type is a cross. Drawn by the chart
// and, as the legend of the type boxes, by the piracy information window.

#include <QColor>
#include <QPainter>
#include <QPointF>

#include <cstdint>

namespace ce {

// Pixels from the centre a symbol of the standard size reaches.
inline constexpr double kPiracySymbolRadius = 7.0;

// The symbol of `type` (1..8; others unknown) centred at `at`, `radius` pixels from its centre
// to its corners: outlined with `line`, the filled ones filled with `fill`.
void PaintPiracySymbol(QPainter& painter, QPointF at, uint32_t type, const QColor& fill, const QColor& line,
                       double radius = kPiracySymbolRadius);

}  // namespace ce
