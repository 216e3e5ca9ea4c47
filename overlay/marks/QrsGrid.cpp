/*
 * Works out the whole grid in screen pixels first and paints only if that succeeds, so a grid that
 * does not map leaves the canvas untouched. The origin is one corner: rows advance along the axis
 * bearing and columns 90 degrees anticlockwise from it. Lines and numbers share the same row and
 * column steps, which keeps each number in its square.
 */
#include "overlay/marks/QrsGrid.h"

#include <QPainter>

#include <cmath>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int kLineWidth = 2;
constexpr int kNumberInset = 10;  // the number's top-left is this far up and left of the square's middle

int Trunc(double v) { return int(std::trunc(v)); }

}  // namespace

bool QrsGridOnScreen(const QrsGridSlot& grid, const chartview::MapView& view, double pixelsPerNm,
                     QrsGridGeometry& g)
{
    const double side = grid.sideTenthsNm / 10.0;
    const double a = ce::geo::deg2rad(grid.axisDeg);
    // The pixel step of one square side, split by the axis. For axis 0, side 10 tenths and 100
    // pixels per NM, ux is 100 and uy is 0: columns step 100 pixels left and rows 100 up.
    const double ux = std::cos(a) * side * pixelsPerNm;
    const double uy = std::sin(a) * side * pixelsPerNm;
    ce::GeoPoint far{};
    if (ce::geo::DirPosComputation(grid.origin, far, a, kQrsRows * side) != 0) return false;
    QPoint o, f;
    if (!view.GeoToScreen(grid.origin, o) || !view.GeoToScreen(far, f)) return false;
    // The vertical step per row comes from the projected far corner; it is negative when the axis
    // points up the screen.
    const double hy = (f.y() - o.y()) / double(kQrsRows);
    size_t line = 0;
    for (int i = 0; i <= kQrsColumns; ++i)
        g.lines[line++] = {QPoint(o.x() - Trunc(i * ux), o.y() - Trunc(i * uy)),
                           QPoint(f.x() - Trunc(i * ux), f.y() - Trunc(i * uy))};
    const QPoint c(Trunc(o.x() - kQrsColumns * ux), Trunc(o.y() - kQrsColumns * uy));
    const double hx = (c.x() - o.x()) / double(kQrsColumns);
    for (int i = 0; i <= kQrsRows; ++i)
        g.lines[line++] = {QPoint(o.x() + Trunc(i * uy), o.y() - Trunc(i * ux)),
                           QPoint(c.x() + Trunc(i * uy), c.y() - Trunc(i * ux))};
    size_t n = 0;
    // Numbers run along the columns first, then to the next row out. In the example above, with hy
    // at -100, the first square's middle is 50 left of and 50 above the origin, so its number
    // starts at 60 and 60.
    for (int i = 0; i < kQrsRows; ++i)
        for (int j = 0; j < kQrsColumns; ++j)
            g.numbers[n++] = {o.x() + Trunc((j + 0.5) * hx + (i + 0.5) * uy) - kNumberInset,
                              o.y() + Trunc((i + 0.5) * hy - (j + 0.5) * uy) - kNumberInset};
    return true;
}

void PaintQrsGrid(QPainter* canvas, const QrsGridSlot& grid, const chartview::MapView& view, double pixelsPerNm,
                  Colour labelColour)
{
    // Writing the scale test as a negated comparison also turns away NaN.
    if (!canvas || grid.sideTenthsNm <= 0 || !(pixelsPerNm > 0)) return;
    QrsGridGeometry g;
    if (!QrsGridOnScreen(grid, view, pixelsPerNm, g)) return;
    SetPen(*canvas, labelColour, kLineWidth);
    for (const auto& [from, to] : g.lines) canvas->drawLine(from, to);
    const QFontMetrics metrics = canvas->fontMetrics();
    for (size_t k = 0; k < g.numbers.size(); ++k)
        canvas->drawText(g.numbers[k] + QPoint(0, metrics.ascent()), QString::number(k + 1));
}

}  // namespace korvan::overlay
