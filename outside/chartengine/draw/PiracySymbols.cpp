/*
 * Draws an incident's symbol in two steps: the type picks a row of a fixed table, and the row's
 * shape, fill and bar steer one switch that draws around the anchor. The table is read by
 * position, so its rows must stay in the order of the type numbers. The painter's state is saved
 * before and restored after, so the caller's pen, brush and render hints survive.
 */
#include "outside/chartengine/draw/PiracySymbols.h"

#include <QPolygonF>

namespace ce {

namespace {

enum class Shape { Triangle, Square, Diamond, Circle, Cross };

struct TypeSymbol {
    Shape shape;
    bool filled;
    bool bar;  // a bar across (theft)
};

// By incident type 1..8.
constexpr TypeSymbol kSymbols[] = {
    {Shape::Triangle, true, false},   // 1 hijack
    {Shape::Square, true, false},     // 2 kidnapping
    {Shape::Diamond, true, false},    // 3 armed robbery
    {Shape::Circle, true, false},     // 4 armed assault
    {Shape::Square, false, true},     // 5 theft
    {Shape::Triangle, false, false},  // 6 attempted attack
    {Shape::Diamond, false, false},   // 7 attempted boarding
    {Shape::Circle, false, false},    // 8 suspicious approach
};
constexpr TypeSymbol kUnknown{Shape::Cross, false, false};
constexpr double kLineWidth = 2.0;

}  // namespace

void PaintPiracySymbol(QPainter& painter, QPointF at, uint32_t type, const QColor& fill, const QColor& line, double radius)
{
    // Type 5 reads kSymbols[4], the open square with a bar. Type 0 must be caught before the
    // subtraction, which would wrap round in unsigned arithmetic.
    const TypeSymbol& s = type >= 1 && type <= std::size(kSymbols) ? kSymbols[type - 1] : kUnknown;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(line, kLineWidth));
    painter.setBrush(s.filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    // With the standard radius 7, h is 5.6: circle, square and cross reach 5.6 along each axis,
    // while the tips of triangle and diamond reach the full 7.
    const double r = radius, h = radius * 0.8;
    switch (s.shape) {
    case Shape::Triangle:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, h), at + QPointF(-r, h)}));
        break;
    case Shape::Square:
        painter.drawRect(QRectF(at - QPointF(h, h), at + QPointF(h, h)));
        // Drawn after the square, from corner to corner, so the bar lies on top of it.
        if (s.bar) painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        break;
    case Shape::Diamond:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)}));
        break;
    case Shape::Circle: painter.drawEllipse(at, h, h); break;
    case Shape::Cross:
        painter.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        break;
    }
    painter.restore();
}

}  // namespace ce
