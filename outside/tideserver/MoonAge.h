#pragma once
// The moon's phase from the mean synodic month: good to about half a day, which is what the
// server reports it for (whole days to full moon, the days to the next spring tide).

namespace korvan::tideserver {

inline constexpr double kSynodicMonthDays = 29.530588853;

// Days from `oleDate` (UTC) to the next full moon: 0 <= days < one synodic month.
double DaysToFullMoon(double oleDate);
// Days to the next new or full moon, after which the spring tides come: 0 <= days < half a
// synodic month.
double DaysToSyzygy(double oleDate);

}  // namespace korvan::tideserver
