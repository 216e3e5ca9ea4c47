/*
 * Turns points and rectangles between plane and screen with the cosine and sine that setRotation
 * works out once. Points are rounded to whole pixels, so a trip there and back can end one pixel
 * off. Rectangles become the upright bounds of their turned corners, so they usually grow.
 */
#include "outside/chartengine/view/Viewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ce {

namespace {

template <class Turn>
QRect turnedBounds(const QRect& r, Turn turn)
{
    const QRect n = r.normalized();
    const QPointF corners[4] = {turn(QPointF(n.left(), n.top())), turn(QPointF(n.right(), n.top())),
                                turn(QPointF(n.left(), n.bottom())), turn(QPointF(n.right(), n.bottom()))};
    double x0 = corners[0].x(), x1 = x0, y0 = corners[0].y(), y1 = y0;
    for (const QPointF& c : corners) {
        x0 = std::min(x0, c.x()), x1 = std::max(x1, c.x());
        y0 = std::min(y0, c.y()), y1 = std::max(y1, c.y());
    }
    // Rounding outwards keeps the turned corners inside: -13.8 to 12.4 becomes -14 to 13.
    return QRect(QPoint(int(std::floor(x0)), int(std::floor(y0))), QPoint(int(std::ceil(x1)), int(std::ceil(y1))));
}

QPoint rounded(const QPointF& p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

}  // namespace

void Viewport::setRotation(double deg)
{
    // fmod of an infinity gives NaN, which would spoil every later conversion.
    if (!std::isfinite(deg)) deg = 0;
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360.0;
    // A tiny negative angle such as -1e-20 plus 360 rounds to exactly 360, which is outside the
    // kept range.
    if (deg >= 360.0) deg = 0;
    rotationDeg_ = deg;
    rotationRad_ = deg * std::numbers::pi / 180.0;
    cos_ = std::cos(rotationRad_);
    sin_ = std::sin(rotationRad_);
    if (deg == 0) cos_ = 1, sin_ = 0;
}

void Viewport::planeToScreen(QPoint* points, int n) const
{
    for (int i = 0; i < n; ++i) points[i] = rounded(planeToScreenF(QPointF(points[i])));
}

void Viewport::screenToPlane(QPoint* points, int n) const
{
    for (int i = 0; i < n; ++i) points[i] = rounded(screenToPlaneF(QPointF(points[i])));
}

QRect Viewport::screenRectToPlane(const QRect& r) const
{
    // Without a turn the rectangle comes back exact, but still normalized as in the turned case.
    if (rotationDeg_ == 0) return r.normalized();
    return turnedBounds(r, [this](const QPointF& p) { return screenToPlaneF(p); });
}

QRect Viewport::planeRectToScreen(const QRect& r) const
{
    if (rotationDeg_ == 0) return r.normalized();
    return turnedBounds(r, [this](const QPointF& p) { return planeToScreenF(p); });
}

}  // namespace ce
