#pragma once
// The periods of the piracy information window, as the chart view's piracy filter takes them:
// first and last day (OLE dates at 00:00, both inclusive).

#include <string>

#include "chartview/ObjectFilter.h"

namespace korvan::navtools {

struct YearMonth {
    int year = 1910;
    int month = 1;  // 1..12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

struct PiracyPeriod {
    double from = 0, to = 0;
    friend bool operator==(const PiracyPeriod&, const PiracyPeriod&) = default;
};

// "All": 1 January 2000 to 1 January 2099.
PiracyPeriod PeriodAll();
// "Latest N weeks": today - 7 x weeks days to today (`today` at 00:00).
PiracyPeriod PeriodLatestWeeks(double today, int weeks);
// The month: its first to its last day.
PiracyPeriod PeriodOfMonth(YearMonth month);
// The month that the month up-down's position 12 stands for: the month of today - 28 days.
YearMonth ReferenceMonth(double today);
// The month of up-down position `position` (1..12): the reference month moved by position - 12.
YearMonth MonthAtPosition(YearMonth reference, int position);
// "January 2011".
std::string MonthCaption(YearMonth month);

}  // namespace korvan::navtools
