/*
 * Turns up-down positions, single steps and typed numbers into an EBL bearing in degrees or a VRM
 * range in NM; the functions keep no state, so the caller holds the current value.
 */
#include "mainwindow/navtools/BearingRangeEntry.h"

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow::navtools {

namespace {
constexpr double kMaxBearing = 359.9;
constexpr double kMetresPerNm = 1852.0;
constexpr double kNmPerKm = 0.5399568034557235;

// Steps by the size of the range: below the first limit, below the second, and above.
struct StepBand {
    double belowNm;
    double stepNm;
};
constexpr StepBand kNmSteps[] = {{24.0, 0.01}, {240.0, 0.1}, {INFINITY, 1.0}};
constexpr StepBand kMetreSteps[] = {{0.1, 1.0 / kMetresPerNm}, {1.0, 10.0 / kMetresPerNm}, {INFINITY, 100.0 / kMetresPerNm}};
}  // namespace

double EblBearingOfPosition(int tenths)
{
    const double bearing = tenths * 0.1;
    // Position 3600 gives 360.0 and is held at 359.9, so the bearing stops at the end of the scale
    // instead of wrapping to 0.
    if (bearing > 359.95) return kMaxBearing;
    return bearing < 0.0 ? 0.0 : bearing;
}

double EblBearingTyped(double typedDeg)
{
    const double rounded = std::floor(typedDeg * 10.0 + 0.5) / 10.0;
    // Rounding comes before the clamp: 359.96 becomes 360.0 and then 359.9.
    return std::clamp(rounded, 0.0, kMaxBearing);
}

double VrmStep(double rangeNm, bool up, bool metres)
{
    const double size = std::fabs(rangeNm);
    double step = 0.0;
    // The limits are in NM even for metre steps, and a size on a limit takes the next band: 23.99
    // NM steps by 0.01, 24.0 by 0.1.
    for (const StepBand& band : metres ? kMetreSteps : kNmSteps)
        if (size < band.belowNm) {
            step = band.stepNm;
            break;
        }
    return rangeNm + (up ? step : -step);
}

double VrmTyped(double value, bool metres, bool kilometres)
{
    if (value < 0.0) value = 0.0;
    if (!metres) return value;
    return kilometres ? value * kNmPerKm : value / kMetresPerNm;
}

}  // namespace korvan::mainwindow::navtools
