/*
 * Changes dates by splitting them into calendar fields, clearing some and rebuilding the value.
 * Attribute flags travel in the milliseconds, so MakeAttributeDate clears the real ones before
 * adding flags, and SplitVariantDateTime reads them before reducing the value to its day.
 */
#include "chartsupport/ChartDates.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/win/Com.h"

namespace korvan::chartsupport {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

// The value with its milliseconds cleared; nullopt when the calendar cannot split or rebuild it.
std::optional<double> withoutMilliseconds(double value)
{
    std::optional<win::DateTimeParts> parts = win::DecodeOleDate(value);
    if (!parts) return std::nullopt;
    parts->millisecond = 0;
    return win::EncodeOleDate(*parts);
}

// NaN and the infinities have no calendar fields at all; they give 0.
bool splittable(double value) { return std::isfinite(value); }

}  // namespace

double DateTimeToVariantDate(double dateTime)
{
    if (!splittable(dateTime)) return 0.0;
    const std::optional<double> rebuilt = withoutMilliseconds(dateTime);
    return rebuilt ? *rebuilt : dateTime;
}

double MakeAttributeDate(double date, uint8_t periodic, uint8_t ignoreMonth, uint8_t ignoreDay, uint8_t flag4,
                         uint8_t flag2)
{
    // Periodic, day ignored and flag 2 give 32 + 8 + 2 = 42, added below as 42 milliseconds.
    const int32_t flags = (periodic ? kDatePeriodic : 0) + (ignoreMonth ? kDateIgnoreMonth : 0) +
                          (ignoreDay ? kDateIgnoreDay : 0) + (flag4 ? kDateFlag4 : 0) + (flag2 ? kDateFlag2 : 0);
    if (!splittable(date)) return 0.0;
    const std::optional<double> day = withoutMilliseconds(date);
    return (day ? *day : date) + flags / kMillisecondsPerDay;
}

double VariantDateToDate(double oleDate)
{
    if (!splittable(oleDate)) return 0.0;
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(oleDate);
    if (!parts) return oleDate;
    const std::optional<double> day = win::EncodeOleDate({parts->year, parts->month, parts->day});
    return day ? *day : 0.0;
}

double SplitVariantDateTime(double oleDate, uint8_t& monthIgnored, uint8_t& dayIgnored)
{
    if (!splittable(oleDate)) return 0.0;
    // An OLE date before the epoch has a negative day number but a time of day that still counts
    // forward, so the fraction is taken from the absolute value.
    const double x = std::fabs(oleDate);
    const double s = (x - std::floor(x)) * 86400.0;
    // A double rarely holds a millisecond exactly; rounding keeps 41.9999 from being read as 41.
    int32_t ms = int32_t((s - std::floor(s)) * 1000.0 + 0.5);
    // 1000 contains the bit for 8, so a time just short of a full second would otherwise report
    // the day as ignored.
    if (ms == 1000) ms = 0;
    monthIgnored = (ms & kDateIgnoreMonth) != 0;
    dayIgnored = (ms & kDateIgnoreDay) != 0;
    return VariantDateToDate(oleDate);
}

}  // namespace korvan::chartsupport
