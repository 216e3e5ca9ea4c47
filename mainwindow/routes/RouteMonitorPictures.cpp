/*
 * Paints two indicators with QPainter: an arrow turned by an angle, and a bar whose length follows
 * the cross-track error. Both fill their box first and restore the painter's state before they
 * return. The bar's length comes from CrossTrackBarOffset, which needs no painter.
 */
#include "mainwindow/routes/RouteMonitorPictures.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow {

namespace {

// The arrow's points in polar form around the centre: radius in pixels, angle in radians
// (screen y downwards); the first point is the tip.
struct PolarPoint {
    double radius, angle;
};
const PolarPoint kArrow[] = {
    {20.0, -1.5707964}, {13.0, -0.98279375}, {std::sqrt(425.0), 1.1902900},
    {std::sqrt(425.0), 1.9513026}, {13.0, -2.1587989},
};
constexpr int kArrowCentre = 22;

}  // namespace

void PaintCourseDeviationArrow(QPainter& canvas, float deviationDeg, QColor face, QColor arrow)
{
    canvas.save();
    canvas.setPen(face);
    canvas.setBrush(face);
    // The 1-pixel outline adds a column and a row to the rectangle, so a size of 44 covers pixels
    // 0 to 44.
    canvas.drawRect(0, 0, kCourseDeviationArrowSize - 1, kCourseDeviationArrowSize - 1);
    const double dev = deviationDeg * M_PI / 180.0;
    QPolygon polygon;
    // Adding the deviation to each angle turns the shape clockwise because y grows downwards. The
    // casts drop fractions: at deviation 0 the third point, (29.66, 41.14), becomes (29, 41).
    for (const PolarPoint& p : kArrow)
        polygon << QPoint(int(kArrowCentre + p.radius * std::cos(p.angle + dev)),
                          int(kArrowCentre + p.radius * std::sin(p.angle + dev)));
    polygon << polygon.front();
    canvas.setBrush(arrow);
    canvas.drawPolygon(polygon);
    canvas.restore();
}

int CrossTrackBarOffset(int halfWidth, double xteNm, float limitNm)
{
    // This also keeps a zero limit out of the division below. An error of exactly 0 gives
    // +halfWidth here.
    if (limitNm <= 0.0f) return xteNm < 0.0 ? -halfWidth : halfWidth;
    // With halfWidth 50 and limit 0.2, an error of -0.05 gives -12.5, cut to -12, and 0.3 gives
    // 75, held at 50. The clamp comes before the cast, so a huge quotient never reaches int.
    const double v = std::trunc(halfWidth * xteNm / limitNm);
    return int(std::clamp(v, double(-halfWidth), double(halfWidth)));
}

void PaintCrossTrackBar(QPainter& canvas, QSize box, double xteNm, float limitNm, QColor face, QColor bar,
                        QColor line)
{
    canvas.save();
    canvas.setPen(QPen(face, 1));
    canvas.setBrush(face);
    canvas.drawRect(0, 0, box.width() - 1, box.height() - 1);
    const int h = box.width() / 2;
    const int v = CrossTrackBarOffset(h, xteNm, limitNm);
    if (v != 0) {
        canvas.setPen(QPen(bar, 1));
        canvas.setBrush(bar);
        // A positive offset goes left, hence h - v: with h 50, v 20 spans x 30 to 50 and v -20
        // spans 50 to 70. The min and max keep the corners in left-to-right order.
        canvas.drawRect(QRect(QPoint(std::min(h, h - v), 0), QPoint(std::max(h, h - v), box.height() - 1)));
    }
    canvas.setPen(QPen(line, 1));
    // Drawn last, so the bar does not cover it.
    canvas.drawLine(h, 0, h, box.height() - 1);
    canvas.restore();
}

}  // namespace korvan::mainwindow
