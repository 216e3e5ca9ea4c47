/*
 * Turns a grid of values into short straight segments, cell by cell, that meet at the cell edges.
 * Both public functions walk the lattice with forEachCell, which drops cells with a NaN corner,
 * and hand the rest to cellSegments one level at a time. The segments come out in cell order and
 * are not joined into curves.
 */
#include "outside/chartengine/weather/Isolines.h"

#include <algorithm>
#include <cmath>

namespace ce::weather {

namespace {

// The segments of one level through one cell with corners a b (top) / d c (bottom), at x, y.
void cellSegments(double a, double b, double c, double d, double level, double x, double y, double step,
                  std::vector<QLineF>& out)
{
    // Each corner above the level sets one bit; a corner equal to the level counts as below. With
    // a alone above, the code is 1 and the line cuts the left and top edges.
    const int code = (a > level ? 1 : 0) | (b > level ? 2 : 0) | (c > level ? 4 : 0) | (d > level ? 8 : 0);
    if (code == 0 || code == 15) return;
    // Linear interpolation: level 1008 between 1010 and 1006 gives 0.5, the middle of the edge.
    // Equal ends divide by zero here, but the switch uses only edges whose ends lie on different
    // sides of the level.
    const auto cross = [&](double v0, double v1) { return (level - v0) / (v1 - v0); };
    const QPointF top(x + step * cross(a, b), y), right(x + step, y + step * cross(b, c));
    const QPointF bottom(x + step * cross(d, c), y + step), left(x, y + step * cross(a, d));
    const bool centreAbove = (a + b + c + d) / 4 > level;
    switch (code) {
    case 1: case 14: out.emplace_back(left, top); break;
    case 2: case 13: out.emplace_back(top, right); break;
    case 3: case 12: out.emplace_back(left, right); break;
    case 4: case 11: out.emplace_back(right, bottom); break;
    case 6: case 9: out.emplace_back(top, bottom); break;
    case 7: case 8: out.emplace_back(left, bottom); break;
    case 5:  // a and c above: a saddle, split by the centre
        out.emplace_back(left, centreAbove ? bottom : top);
        out.emplace_back(centreAbove ? top : right, centreAbove ? right : bottom);
        break;
    case 10:
        out.emplace_back(left, centreAbove ? top : bottom);
        out.emplace_back(centreAbove ? right : top, centreAbove ? bottom : right);
        break;
    default: break;
    }
}

// Calls each(a, b, c, d, x, y) for every cell whose four corners have values.
template <typename F> void forEachCell(const ValueLattice& lattice, const std::vector<float>& values, F&& each)
{
    const int nx = lattice.columns(), ny = lattice.rows();
    const double step = lattice.step();
    for (int j = 0; j + 1 < ny; ++j) {
        const float* top = values.data() + size_t(j * nx);
        const float* bottom = top + nx;
        for (int i = 0; i + 1 < nx; ++i) {
            const double a = top[i], b = top[i + 1], c = bottom[i + 1], d = bottom[i];
            // NaN compares as not above, so such a corner would pass for a low one and draw false
            // lines round the gaps.
            if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) continue;
            each(a, b, c, d, i * step, j * step);
        }
    }
}

}  // namespace

std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double level)
{
    std::vector<QLineF> out;
    const double step = lattice.step();
    forEachCell(lattice, values, [&](double a, double b, double c, double d, double x, double y) {
        cellSegments(a, b, c, d, level, x, y, step, out);
    });
    return out;
}

std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double first, double step)
{
    std::vector<QLineF> out;
    // Written as a negation so that a NaN step is refused too.
    if (!(step > 0)) return out;
    const double cell = lattice.step();
    forEachCell(lattice, values, [&](double a, double b, double c, double d, double x, double y) {
        const double lo = std::min({a, b, c, d}), hi = std::max({a, b, c, d});
        // The lowest level not below the cell's minimum. With first 0, step 4 and corners from
        // 1006 to 1013, k0 is 252: levels 1008 and 1012 are drawn, and 1016 ends the loop.
        const double k0 = std::ceil((lo - first) / step);
        if ((hi - lo) / step > kMostLevels) return;  // a field too steep to draw in lines
        for (double k = k0; first + k * step < hi; ++k) cellSegments(a, b, c, d, first + k * step, x, y, cell, out);
    });
    return out;
}

}  // namespace ce::weather
