/*
 * Computes the piracy filter's periods and the months of the month up-down, as whole days and as a
 * running month count.
 */
#include "navtools/layers/PiracyPeriods.h"

#include <cmath>

#include "platform/win/Com.h"

namespace korvan::navtools {

namespace {

constexpr int kMonths = 12;
constexpr int kDaysPerWeek = 7;
constexpr double kReferenceMonthBackDays = 28;
constexpr const char* kMonthNames[kMonths] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

double Day(int year, int month, int day) { return *win::EncodeOleDate({year, month, day}); }

}  // namespace

PiracyPeriod PeriodAll() { return {Day(2000, 1, 1), Day(2099, 1, 1)}; }

PiracyPeriod PeriodLatestWeeks(double today, int weeks)
{
    const double day = std::floor(today);
    return {day - kDaysPerWeek * weeks, day};
}

PiracyPeriod PeriodOfMonth(YearMonth m)
{
    // Position 13 is one past the reference, so this is the following month; the day before its
    // first is the last day, whatever the month's length or the year's end.
    const YearMonth next = MonthAtPosition(m, kMonths + 1);
    return {Day(m.year, m.month, 1), Day(next.year, next.month, 1) - 1};
}

YearMonth ReferenceMonth(double today)
{
    const auto parts = win::DecodeOleDate(std::floor(today) - kReferenceMonthBackDays);
    return parts ? YearMonth{parts->year, parts->month} : YearMonth{};
}

YearMonth MonthAtPosition(YearMonth reference, int position)
{
    // Counting months from year 0 carries across years: January 2011 at position 1 gives 24132 -
    // 11 = 24121, which is February 2010.
    const int index = reference.year * kMonths + (reference.month - 1) + (position - kMonths);
    return {index / kMonths, index % kMonths + 1};
}

std::string MonthCaption(YearMonth m)
{
    return std::string(kMonthNames[(m.month - 1 + kMonths) % kMonths]) + " " + std::to_string(m.year);
}

}  // namespace korvan::navtools
