#include "outside/charttoolkit/portrayal/CurvesAsLines.h"

#include <QPointF>

#include <cmath>

namespace sdk::vis::sdl {

namespace {

// A cubic curve's four points, one coordinate at a time.
struct Cubic {
    double x[4], y[4];
};

// The two halves of one coordinate `c` of a curve, in the raster engine's order of operations
// (the same bits); `c` may be either half.
void Halve(const double (&c)[4], double (&first)[4], double (&second)[4])
{
    const double p1 = c[0], p2 = c[1], p3 = c[2], p4 = c[3];
    const double mid = (p2 + p3) * .5;
    first[0] = p1;
    first[1] = (p1 + p2) * .5;
    second[2] = (p3 + p4) * .5;
    second[3] = p4;
    first[2] = (first[1] + mid) * .5;
    second[1] = (second[2] + mid) * .5;
    first[3] = second[0] = (first[2] + second[1]) * .5;
}

// Appends the lines of `curve` (its end points after the first) to `lines`.
void AddLines(const Cubic& curve, QPainterPath& lines)
{
    constexpr double kFlatPixels = 0.25;
    constexpr int kMostHalvings = 9;
    Cubic stack[kMostHalvings + 1];
    int left[kMostHalvings + 1];
    stack[0] = curve;
    left[0] = kMostHalvings;
    int top = 0;
    while (top >= 0) {
        Cubic& b = stack[top];
        const double dy = b.y[3] - b.y[0], dx = b.x[3] - b.x[0];
        double length = std::fabs(dx) + std::fabs(dy), off = 0;
        if (length > 1.) {
            off = std::fabs(dx * (b.y[0] - b.y[1]) - dy * (b.x[0] - b.x[1])) + std::fabs(dx * (b.y[0] - b.y[2]) - dy * (b.x[0] - b.x[2]));
        } else {
            off = std::fabs(b.x[0] - b.x[1]) + std::fabs(b.y[0] - b.y[1]) + std::fabs(b.x[0] - b.x[2]) + std::fabs(b.y[0] - b.y[2]);
            length = 1.;
        }
        if (off < kFlatPixels * length || left[top] == 0) {
            lines.lineTo(b.x[3], b.y[3]);
            --top;
        } else {
            // The first half above the second, which takes the curve's place.
            Halve(b.x, stack[top + 1].x, b.x);
            Halve(b.y, stack[top + 1].y, b.y);
            left[top + 1] = --left[top];
            ++top;
        }
    }
}

}  // namespace

QPainterPath CurvesAsLines(const QPainterPath& path)
{
    QPainterPath lines;
    lines.setFillRule(path.fillRule());
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            lines.moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            lines.lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            AddLines(Cubic{{last.x(), e.x, c2.x, end.x}, {last.y(), e.y, c2.y, end.y}}, lines);
            last = QPointF(end.x, end.y);
            i += 2;
            continue;
        }
        last = QPointF(e.x, e.y);
    }
    return lines;
}

}  // namespace sdk::vis::sdl
