/*
 * Converts between the system clock, day numbers and C time values. The current-time functions
 * start from LocalDayNumber and add the ship's setting or the season bias as a fraction of a day.
 * SetTimeZoneBias changes the TZ variable of the process, so later local-time conversions here
 * follow it.
 */
#include "core/helpers/ShipTime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/helpers/Formatting.h"
#include "core/settings/SettingsBlock.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

using Clock = std::chrono::system_clock;

// Encodes the local calendar fields, so 18:00 local time has the fraction 0.75. When the fields
// cannot be obtained or encoded, OleDateFromTime supplies the value.
double LocalDayNumber(Clock::time_point now) {
    const std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return win::OleDateFromTime(now);
    win::DateTimeParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    parts.millisecond = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return win::EncodeOleDate(parts).value_or(win::OleDateFromTime(now));
}

// The bias of daylight saving time relative to standard time (minutes, -60 for one hour of
// summer time) when it is in force now, else the standard bias 0.
int CurrentSeasonBias() {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || local.tm_isdst <= 0) return 0;
    // tm_gmtoff counts seconds east of UTC and timezone seconds west, so their sum is the summer
    // shift alone: 7200 - 3600 gives 3600, returned as -60.
    return -int((local.tm_gmtoff + timezone) / 60);
}

}  // namespace

// One step of the setting is 10 minutes and a day has 1440, so a setting of 6 adds 1/24 day.
double NowWithOffset() { return PcClockNow() + SettingsBlock.time_zone * 10.0 / 1440.0; }

double PcClockNow() { return LocalDayNumber(Clock::now()); }

double PcStandardTimeNow() { return PcClockNow() + CurrentSeasonBias() / 1440.0; }

int32_t SystemTimeMilliseconds() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    return int32_t(ms % 1000);
}

std::time_t DateToTimeT(double& date) {
    // Written as a negated range test so that NaN, which fails both comparisons, also becomes 0.
    if (!(date >= 0 && date <= 100000)) date = 0;
    const auto parts = win::DecodeOleDate(std::floor(date));
    if (!parts) return std::time_t(-1);
    std::tm t{};
    t.tm_sec = 1;
    t.tm_mday = parts->day;
    t.tm_mon = parts->month - 1;
    t.tm_year = parts->year - 1900;
    t.tm_isdst = 0;
    return std::mktime(&t);
}

int32_t DateTimeToUnixSeconds(const double& dateTime, bool keepAsIs) {
    double value = dateTime;
    if (!keepAsIs) value += CurrentSeasonBias() / 1440.0;
    if (!std::isfinite(value)) return 0;
    const double day = std::floor(value);
    // Rounding to milliseconds keeps a fraction that falls just short of a whole second from
    // losing that second in the division below.
    const auto ms = static_cast<int64_t>(std::llround((value - day) * 86400000.0));
    // Day 25569 (1970-01-01) contributes 2209161600 seconds; adding 2085805696 makes exactly 2^32,
    // which wraps to 0.
    const int64_t second = ms / 1000;
    // 32-bit arithmetic, wrapping: 2085805696 is -(seconds from 1899-12-30 to 1970-01-01).
    uint32_t seconds = uint32_t(int64_t(day)) * 86400u + uint32_t(second / 3600) * 3600u +
                       uint32_t(second % 3600 / 60) * 60u + uint32_t(second % 60) + 2085805696u;
    // A negative setting subtracts through the unsigned wrap: -6 takes off 3600 seconds.
    if (!keepAsIs) seconds += uint32_t(int32_t(SettingsBlock.time_zone) * 600);
    return static_cast<int32_t>(seconds);
}

int CurrentTimeZoneBias() {
    tzset();
    return int(timezone / 60);
}

bool SetTimeZoneBias(int biasMinutes) {
    try {
        // A matching standard bias returns early and leaves the present zone, with any summer-time
        // rule it has, in place.
        if (CurrentTimeZoneBias() == biasMinutes) return true;
        // A POSIX zone counts its offset west of UTC, as the bias does.
        const int magnitude = std::abs(biasMinutes);
        // A bias of -330 becomes "KRV-05:30". The text names no summer time, so CurrentSeasonBias
        // yields 0 under this zone.
        const std::string zone =
            FormatText("KRV%c%02d:%02d", biasMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
        if (setenv("TZ", zone.c_str(), 1) != 0) return false;
        tzset();
        return CurrentTimeZoneBias() == biasMinutes;
    } catch (const std::exception& e) {
        win::LogError("SetTimeZoneBias", e.what());
        return false;
    }
}

}  // namespace korvan::core
