/*
 * Paints a ship's outline and seven position markers over it. SetMarkers stores the points and
 * schedules a repaint, and paintEvent draws from the stored array, indexed by ShipMarker. Points
 * are used as widget pixels without a range check, so what falls outside the widget is clipped.
 */
#include "apps/setup/window/ShipDiagram.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace korvan::setup {

ShipDiagram::ShipDiagram(QWidget* parent) : QWidget(parent)
{
    setObjectName("ShipImage");
    setFixedSize(kDiagramWidth, kDiagramHeight);
    points_.fill(DiagramPoint{10, 10});
}

void ShipDiagram::SetMarkers(const std::array<DiagramPoint, kShipMarkers>& points)
{
    points_ = points;
    update();
}

void ShipDiagram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The outline: a pointed bow, parallel sides and a square stern.
    QPainterPath hull;
    hull.moveTo(29, 1);
    hull.cubicTo(50, 20, 55, 40, 55, 60);
    hull.lineTo(55, 140);
    hull.lineTo(3, 140);
    hull.lineTo(3, 60);
    hull.cubicTo(3, 40, 8, 20, 29, 1);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(224, 224, 224));
    p.drawPath(hull);

    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    const auto at = [this](ShipMarker m) { return points_[static_cast<std::size_t>(m)]; };
    const auto circle = [&p](int x, int y, int r) { p.drawEllipse(QPoint(x, y), r, r); };

    DiagramPoint c = at(ShipMarker::Conning);
    circle(c.x, c.y, 5);
    circle(c.x, c.y, 3);
    DiagramPoint g = at(ShipMarker::Position1);
    p.drawLine(g.x - 6, g.y, g.x + 7, g.y);
    p.drawLine(g.x, g.y - 6, g.x, g.y + 7);
    g = at(ShipMarker::Position2);
    // Shifted one pixel right and down against the first position's cross, so at equal positions
    // both show, as a thicker cross.
    p.drawLine(g.x - 5, g.y + 1, g.x + 8, g.y + 1);
    p.drawLine(g.x + 1, g.y - 5, g.x + 1, g.y + 8);
    const DiagramPoint d = at(ShipMarker::Transducer);
    // Of this point only y is used: x runs from 25 to 33, centred on the hull's middle at 29.
    p.drawEllipse(QRect(QPoint(25, d.y - 4), QPoint(33, d.y + 4)));
    DiagramPoint r = at(ShipMarker::Radar1);
    p.drawLine(r.x - 7, r.y, r.x + 7, r.y);
    circle(r.x, r.y, 3);
    r = at(ShipMarker::Radar2);
    p.drawLine(r.x - 6, r.y + 1, r.x + 8, r.y + 1);
    p.drawEllipse(QRect(QPoint(r.x - 2, r.y - 2), QPoint(r.x + 4, r.y + 4)));
    const DiagramPoint a = at(ShipMarker::Anchor);
    p.drawLine(a.x, a.y - 6, a.x, a.y + 6);
    p.drawLine(a.x - 4, a.y - 4, a.x + 4, a.y - 4);
    p.drawLine(a.x - 1, a.y, a.x + 2, a.y);
    // The crown: the lower arc of the circle, between its points towards (x - 7, y + 4) and
    // (x + 9, y + 4), drawn counter-clockwise from the first.
    const QRectF box(a.x - 6, a.y - 6, 12, 12);
    // Qt counts arc angles counter-clockwise while widget y grows downwards, hence the negated dy.
    const auto angleTo = [&a](double dx, double dy) { return std::atan2(-dy, dx) * 180.0 / M_PI; };
    const double from = angleTo(-7, 4);
    double to = angleTo(9, 4);
    double span = to - from;
    if (span < 0) span += 360.0;
    // drawArc takes sixteenths of a degree. Here from is about -150.3 and to about -24.0, so span
    // is about 126.3 and the arc runs through the bottom; the arguments become -2404 and 2020.
    p.drawArc(box, static_cast<int>(from * 16), static_cast<int>(span * 16));
}

}  // namespace korvan::setup
