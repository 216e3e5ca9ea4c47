/*
 * Turns measured wind values into what the display draws, without keeping state. The picture class
 * is taken from metres per second, while the number shown is converted first and its size then
 * sets the decimals.
 */
#include "navtools/docking/WindDisplay.h"

#include <algorithm>
#include <array>

namespace korvan::navtools {

namespace {

constexpr double kKnotsPerMetrePerSecond = 1.943846;
// Upper limits of Beaufort forces 0..11 in metres per second.
constexpr std::array<double, 12> kBeaufortLimits = {0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8, 17.1, 20.7, 24.4, 28.4, 32.6};
constexpr std::array<double, 3> kWindClassLimits = {5.0, 9.5, 14.5};

}  // namespace

const char* WindUnitText(WindUnit unit)
{
    switch (unit) {
        case WindUnit::Knots: return " kn";
        case WindUnit::Beaufort: return " B";
        case WindUnit::MetresPerSecond: break;
    }
    return " m/s";
}

WindUnit NextWindUnit(WindUnit unit) { return WindUnit((int(unit) + 1) % 3); }

// A speed on a limit has reached it: 5.0 and 9.0 give class 1, 14.5 gives class 3.
int WindClass(double trueWindMetresPerSecond)
{
    return int(std::ranges::count_if(kWindClassLimits, [&](double limit) { return trueWindMetresPerSecond >= limit; }));
}

double WindInUnit(double metresPerSecond, WindUnit unit)
{
    double value = metresPerSecond;
    if (unit == WindUnit::Knots) value = metresPerSecond * kKnotsPerMetrePerSecond;
    // A speed on a limit does not exceed it: 5.4 is force 3, 9.0 is force 5.
    if (unit == WindUnit::Beaufort)
        value = double(std::ranges::count_if(kBeaufortLimits, [&](double limit) { return metresPerSecond > limit; }));
    return std::max(value, 0.0);
}

int WindPrecision(double value) { return value < 10.0 ? 1 : 0; }

double WindArrowAngle(bool relative, double relativeAngleDeg, double headingDeg, double trueDirectionDeg)
{
    // Heading 10 and direction 30 give -20, folded to 340; a relative angle of 0 gives 360, left
    // unfolded.
    const double angle = relative ? 360.0 - relativeAngleDeg : headingDeg - trueDirectionDeg;
    return angle < 0.0 ? angle + 360.0 : angle;
}

}  // namespace korvan::navtools
