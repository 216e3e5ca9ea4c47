/*
 * Converts automation dates to calendar years and texts, and years back to dates, by shifting day
 * counts to the Unix epoch and leaving the calendar rules to std::chrono.
 */
#include "outside/tideserver/TideTime.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace korvan::tideserver {

namespace {

using namespace std::chrono;

// Days from 1970-01-01 to 1899-12-30, the automation date's origin.
constexpr int64_t kOleOriginFromUnix = -25569;

}  // namespace

double YearStart(int32_t year)
{
    const sys_days day{std::chrono::year(year) / January / 1};
    // 1 January 2000 is Unix day 10957; subtracting -25569 gives 36526.
    return static_cast<double>(day.time_since_epoch().count() - kOleOriginFromUnix);
}

int32_t YearOf(double oleDate)
{
    // Written as a negated comparison so that NaN is caught too. The bound also keeps the cast
    // below, and the year, within range.
    if (!(std::fabs(oleDate) < 1e7)) return std::numeric_limits<int32_t>::min();
    const auto days = static_cast<int64_t>(std::floor(oleDate)) + kOleOriginFromUnix;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return static_cast<int32_t>(static_cast<int>(ymd.year()));
}

void FormatUtcTime(double oleDate, char* out)
{
    // Rounds before splitting into day and time, so 23:59:59.6 becomes 00:00:00 of the next day
    // and never a second 60.
    const auto seconds = static_cast<int64_t>(std::llround(oleDate * kSecondsPerDay)) +
                         kOleOriginFromUnix * static_cast<int64_t>(kSecondsPerDay);
    // Division rounding down, also before 1970: -1 second gives day -1 and second 86399, which is
    // 23:59:59 on 31 December 1969.
    const int64_t dayNumber = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int64_t secondOfDay = seconds - dayNumber * 86400;
    const year_month_day ymd{sys_days{std::chrono::days{dayNumber}}};
    // Written digit by digit: the texts of a year's samples are many.
    const auto put = [&out](int at, unsigned value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, static_cast<unsigned>(static_cast<int>(ymd.year())) % 10000, 4);
    out[4] = '-';
    put(5, static_cast<unsigned>(ymd.month()), 2);
    out[7] = '-';
    put(8, static_cast<unsigned>(ymd.day()), 2);
    out[10] = 'T';
    put(11, static_cast<unsigned>(secondOfDay / 3600), 2);
    out[13] = ':';
    put(14, static_cast<unsigned>(secondOfDay / 60 % 60), 2);
    out[16] = ':';
    put(17, static_cast<unsigned>(secondOfDay % 60), 2);
    out[19] = 0;
}

std::string UtcTimeText(double oleDate)
{
    char text[24];
    FormatUtcTime(oleDate, text);
    return text;
}

}  // namespace korvan::tideserver
