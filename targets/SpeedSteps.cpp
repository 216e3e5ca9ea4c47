#include "targets/SpeedSteps.h"

#include <cmath>

namespace korvan::targets {

namespace {
constexpr double kLowest = 0.09;
// Kept to tenths, so that repeated steps do not drift.
double Tenths(double knots) { return std::round(knots * 10.0) / 10.0; }
}  // namespace

double SpeedStep(double knots, bool up) {
    if (up) {
        if (knots >= kHighestStepSpeedKnots) return knots;
        const double step = knots > 99.0 ? 10.0 : knots > 9.9 ? 1.0 : knots > 4.9 ? 0.2 : 0.1;
        return Tenths(knots + step);
    }
    if (knots <= kLowest) return knots;
    const double step = knots < 5.1 ? 0.1 : knots < 10.1 ? 0.2 : knots < 101.0 ? 1.0 : 10.0;
    return Tenths(knots - step);
}

}  // namespace korvan::targets
