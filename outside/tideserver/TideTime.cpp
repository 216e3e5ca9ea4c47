#include "outside/tideserver/TideTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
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
    return static_cast<double>(day.time_since_epoch().count() - kOleOriginFromUnix);
}

int32_t YearOf(double oleDate)
{
    if (!(std::fabs(oleDate) < 1e7)) return std::numeric_limits<int32_t>::min();
    const auto days = static_cast<int64_t>(std::floor(oleDate)) + kOleOriginFromUnix;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return static_cast<int32_t>(static_cast<int>(ymd.year()));
}

void FormatUtcTime(double oleDate, char* out)
{
    const auto seconds = static_cast<int64_t>(std::llround(oleDate * kSecondsPerDay)) +
                         kOleOriginFromUnix * static_cast<int64_t>(kSecondsPerDay);
    const int64_t dayNumber = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int64_t secondOfDay = seconds - dayNumber * 86400;
    const year_month_day ymd{sys_days{std::chrono::days{dayNumber}}};
    std::snprintf(out, 24, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
}

std::string UtcTimeText(double oleDate)
{
    char text[24];
    FormatUtcTime(oleDate, text);
    return text;
}

}  // namespace korvan::tideserver
