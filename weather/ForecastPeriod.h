#pragma once
// The arithmetic of stepping through a forecast period: hours on the time track bar, the time a
// track-bar position stands for, and a time clamped to the period with the step directions
// still open. Times are date-times (days since 1899-12-30); one hour is 1/24.

namespace korvan::weather {

inline constexpr double kOneDay = 1.0;
inline constexpr double kThreeHours = 0.125;

// Whole hours from `from` to `to`, rounded down (a date-time a hair below a whole hour, as day
// fractions give, still counts that hour).
int WholeHours(double from, double to);

// Position 0 is the start, the last position the end (even when the period is not a whole
// number of hours), any other position start + p hours.
double TrackBarTime(int position, int maximum, double start, double end);

struct ClampedTime {
    double time;
    bool backOpen;     // the time lies after the start
    bool forwardOpen;  // the time lies before the end
};
ClampedTime ClampToPeriod(double time, double start, double end);

// The age of a stored forecast: 0 current, 1 more than half of its period has passed, 2 its
// period is over.
int ForecastAgeState(double start, int periodDays, double now);

}  // namespace korvan::weather
