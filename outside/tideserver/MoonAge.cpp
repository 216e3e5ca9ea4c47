/*
 * Finds the days to the next full moon or syzygy by counting whole periods from one known full
 * moon.
 */
#include "outside/tideserver/MoonAge.h"

#include <cmath>

namespace korvan::tideserver {

namespace {

// A full moon: 21 January 2000, 04:40 UTC (automation date).
constexpr double kFullMoonEpoch = 36546.0 + (4.0 + 40.0 / 60.0) / 24.0;

double DaysToNext(double oleDate, double period)
{
    const double since = std::fmod(oleDate - kFullMoonEpoch, period);
    // fmod keeps the dividend's sign: with a 29.53 day period, 10 days before the epoch leaves 10
    // ahead, 10 days after it 19.53.
    const double ahead = since <= 0.0 ? -since : period - since;
    return ahead >= period ? 0.0 : ahead;
}

}  // namespace

double DaysToFullMoon(double oleDate) { return DaysToNext(oleDate, kSynodicMonthDays); }

double DaysToSyzygy(double oleDate) { return DaysToNext(oleDate, 0.5 * kSynodicMonthDays); }

}  // namespace korvan::tideserver
