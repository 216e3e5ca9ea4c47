/*
 * Pure date-time arithmetic without state; differences in days are scaled by 24 where hours are
 * needed.
 */
#include "weather/ForecastPeriod.h"

#include <cmath>

namespace korvan::weather {

namespace {
constexpr double kHoursPerDay = 24.0;
constexpr double kHourTolerance = 1e-6;  // hours: well below the second that date-times keep
}  // namespace

int WholeHours(double from, double to)
{
    // 2.9999999 hours count as 3 thanks to the tolerance.
    return static_cast<int>(std::floor((to - from) * kHoursPerDay + kHourTolerance));
}

double TrackBarTime(int position, int maximum, double start, double end)
{
    if (position <= 0) return start;
    if (position >= maximum) return end;
    return start + position / kHoursPerDay;
}

ClampedTime ClampToPeriod(double time, double start, double end)
{
    ClampedTime out{time, true, true};
    if (!(time > start)) out.time = start, out.backOpen = false;
    // Tests the time already clamped, so an empty period closes both directions.
    if (out.time >= end) out.time = end, out.forwardOpen = false;
    return out;
}

int ForecastAgeState(double start, int periodDays, double now)
{
    // Tested first, because a finished period is also past its half.
    if (start + periodDays < now) return 2;
    if (start + periodDays / 2.0 < now) return 1;
    return 0;
}

}  // namespace korvan::weather
