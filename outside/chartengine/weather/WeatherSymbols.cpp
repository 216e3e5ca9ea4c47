/*
 * Builds and draws the marks placed at single points of the chart. Arrows and feathers are only
 * collected as lines and polygons in a batch, which drawBatch paints together; the other marks are
 * painted at once. The drawing functions set the pen and brush they need and do not restore the
 * caller's.
 */
#include "outside/chartengine/weather/WeatherSymbols.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace ce::weather {

namespace {

// Up, (0, -1), becomes (1, 0), which is right on the screen.
QPointF clockwise(QPointF v) { return {-v.y(), v.x()}; }  // device y runs downwards

}  // namespace

void addArrow(SymbolBatch& batch, QPointF at, QPointF along, double length)
{
    const QPointF tip = at + along * length;
    const QPointF side = clockwise(along);
    // The head shrinks with short arrows: a length of 10 gives 6 pixels, and from 12.5 on it stays
    // at 7.
    const double head = std::min(7.0, 0.4 * length + 2);
    // The shaft ends inside the head, so that its square end does not blunt the tip.
    batch.lines.emplace_back(at, tip - along * head * 0.5);
    const QPointF base = tip - along * head;
    batch.solids.push_back(QPolygonF{tip, base + side * head * 0.45, base - side * head * 0.45});
}

void addWindFeathers(SymbolBatch& batch, QPointF at, QPointF from, double knots)
{
    constexpr double kShaft = 26, kFeather = 11, kSpacing = 4.5, kCalm = 4;
    if (knots < 2.5) {
        constexpr int kSides = 8;
        for (int k = 0; k < kSides; ++k) {
            const double a0 = 2 * M_PI * k / kSides, a1 = 2 * M_PI * (k + 1) / kSides;
            batch.lines.emplace_back(at + QPointF(std::cos(a0), std::sin(a0)) * kCalm, at + QPointF(std::cos(a1), std::sin(a1)) * kCalm);
        }
        return;
    }
    const QPointF end = at + from * kShaft;
    batch.lines.emplace_back(at, end);
    const QPointF side = clockwise(from);
    // the feathers lean back towards the station, as drawn on weather maps
    const QPointF slant = side * kFeather + from * (kFeather * 0.35);
    // Rounded to the nearest 5, so any speed past the calm limit has at least a short feather. For
    // 65 the loops take one pennant, one long and one short feather, working inwards from the end.
    int rest = int(std::lround(knots / 5.0)) * 5;
    QPointF p = end;
    while (rest >= 50) {
        const QPointF next = p - from * (kSpacing * 1.6);
        batch.solids.push_back(QPolygonF{p, p + slant, next});
        p = next - from * 1.5;
        rest -= 50;
    }
    // A pennant has moved p inwards already, so a short feather after it needs no extra gap.
    bool feathered = p != end;
    while (rest >= 10) {
        batch.lines.emplace_back(p, p + slant);
        p -= from * kSpacing;
        rest -= 10;
        feathered = true;
    }
    if (rest >= 5) {
        if (!feathered) p -= from * kSpacing;  // a lone short feather sits off the end
        batch.lines.emplace_back(p, p + slant * 0.5);
    }
}

void drawBatch(QPainter& dc, const SymbolBatch& batch, const QColor& colour)
{
    QPen pen(colour, 1.0);
    pen.setCosmetic(true);
    dc.setPen(pen);
    dc.drawLines(batch.lines.data(), int(batch.lines.size()));
    dc.setPen(Qt::NoPen);
    dc.setBrush(colour);
    for (const QPolygonF& p : batch.solids) dc.drawPolygon(p);
    // Clears the brush so that shapes drawn later are not filled by accident.
    dc.setBrush(Qt::NoBrush);
}

void drawPressureCentre(QPainter& dc, QPointF at, bool high, const QString& value, const QColor& colour)
{
    QFont f = dc.font();
    f.setPixelSize(20);
    f.setBold(true);
    dc.setFont(f);
    dc.setPen(colour);
    const QRectF box(at.x() - 20, at.y() - 22, 40, 24);
    dc.drawText(box, Qt::AlignCenter, high ? "H" : "L");
    // The font goes back to the size and weight Painting set, as later texts read it from the
    // painter.
    f.setPixelSize(11);
    f.setBold(false);
    dc.setFont(f);
    dc.drawText(QRectF(at.x() - 30, at.y() + 2, 60, 14), Qt::AlignCenter, value);
}

void drawCycloneSymbol(QPainter& dc, QPointF at, double r, bool south, const QColor& colour)
{
    dc.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(at, r * 0.55, r * 0.55);
    const double turn = south ? -1 : 1;
    for (int arm = 0; arm < 2; ++arm) {
        QPainterPath path;
        const double base = arm * M_PI;
        for (int k = 0; k <= 8; ++k) {
            const double a = base + turn * k * (M_PI / 2 / 8);
            // Each arm starts on the ring at 0.55 r and reaches 1.15 r after a quarter turn.
            const double radius = r * (0.55 + 0.6 * k / 8.0);
            // Subtracting the sine makes growing angles turn anticlockwise on a device whose y
            // runs down; a negative turn mirrors the arms.
            const QPointF p(at.x() + radius * std::cos(a), at.y() - radius * std::sin(a));
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        dc.drawPath(path);
    }
}

void drawCentredText(QPainter& dc, QPointF at, const QString& text, const QColor& colour, const QColor& halo)
{
    const QFontMetricsF m(dc.font());
    const QPointF origin(at.x() - m.horizontalAdvance(text) / 2, at.y() + m.ascent() / 2 - 1);
    QPainterPath path;
    path.addText(origin, dc.font(), text);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(halo, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The halo must come first: its stroke covers both sides of the outline, and the fill then
    // repaints the inside of the letters.
    dc.drawPath(path);
    dc.fillPath(path, colour);
}

}  // namespace ce::weather
