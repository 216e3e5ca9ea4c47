#include "outside/chartengine/weather/Isolines.h"

#include <cmath>
#include <limits>

namespace ce::weather {

std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double level)
{
    std::vector<QLineF> out;
    const int nx = lattice.columns(), ny = lattice.rows();
    const double step = lattice.step();
    const auto at = [&](int i, int j) { return double(values[size_t(j * nx + i)]); };
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // corners counter-clockwise from the top left: a b / d c
            const double a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) continue;
            const int code = (a > level ? 1 : 0) | (b > level ? 2 : 0) | (c > level ? 4 : 0) | (d > level ? 8 : 0);
            if (code == 0 || code == 15) continue;
            const double x = i * step, y = j * step;
            const auto cross = [&](double v0, double v1) { return (level - v0) / (v1 - v0); };
            const QPointF top(x + step * cross(a, b), y), right(x + step, y + step * cross(b, c));
            const QPointF bottom(x + step * cross(d, c), y + step), left(x, y + step * cross(a, d));
            const double centre = (a + b + c + d) / 4;
            switch (code) {
            case 1: case 14: out.emplace_back(left, top); break;
            case 2: case 13: out.emplace_back(top, right); break;
            case 3: case 12: out.emplace_back(left, right); break;
            case 4: case 11: out.emplace_back(right, bottom); break;
            case 6: case 9: out.emplace_back(top, bottom); break;
            case 7: case 8: out.emplace_back(left, bottom); break;
            case 5:  // a and c above: saddle, split by the centre
                if (centre > level) {
                    out.emplace_back(left, bottom);
                    out.emplace_back(top, right);
                } else {
                    out.emplace_back(left, top);
                    out.emplace_back(right, bottom);
                }
                break;
            case 10:
                if (centre > level) {
                    out.emplace_back(left, top);
                    out.emplace_back(right, bottom);
                } else {
                    out.emplace_back(left, bottom);
                    out.emplace_back(top, right);
                }
                break;
            default: break;
            }
        }
    return out;
}

std::vector<double> isolineLevels(const std::vector<float>& values, double first, double step)
{
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (float v : values)
        if (!std::isnan(v)) {
            lo = std::min(lo, double(v));
            hi = std::max(hi, double(v));
        }
    std::vector<double> out;
    if (lo > hi || step <= 0) return out;
    constexpr size_t kMostLevels = 200;
    for (double k = std::ceil((lo - first) / step); first + k * step <= hi && out.size() < kMostLevels; ++k)
        out.push_back(first + k * step);
    return out;
}

}  // namespace ce::weather
