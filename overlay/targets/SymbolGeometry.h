#pragma once
// Small geometry and text helpers of the target symbols.

#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QString>

#include <cmath>

namespace korvan::overlay {

// (px, py) turned about `centre` by phi radians, screen axes (y down), truncated toward zero.
inline QPoint TurnAbout(QPoint centre, double px, double py, double phi)
{
    const double dx = px - centre.x(), dy = py - centre.y();
    const double c = std::cos(phi), s = std::sin(phi);
    return {int(dx * c - dy * s + centre.x()), int(dy * c + dx * s + centre.y())};
}

// `text` with its top-left corner at (x, y), as a window canvas writes it.
inline void TextOutTopLeft(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

// A VCL-style ellipse in the box (left, top) .. (right, bottom), right and bottom exclusive.
inline void EllipseInBox(QPainter& canvas, int left, int top, int right, int bottom)
{
    canvas.drawEllipse(QRect(left, top, right - left, bottom - top));
}

// A circle of radius r around (x, y), as the box (x - r, y - r, x + r, y + r).
inline void CircleAround(QPainter& canvas, int x, int y, int r) { EllipseInBox(canvas, x - r, y - r, x + r, y + r); }

}  // namespace korvan::overlay
