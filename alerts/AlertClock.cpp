#include "alerts/AlertClock.h"

#include <chrono>
#include <ctime>

#include "core/settings/SettingsBlock.h"
#include "platform/win/Com.h"

namespace korvan::alerts {

double SystemAlertClock::NowWithOffset() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    win::DateTimeParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    parts.millisecond = static_cast<int>(ms);
    const double days = win::EncodeOleDate(parts).value_or(win::OleDateFromTime(now));
    return days + core::SettingsBlock.time_zone * (10.0 / 1440.0);
}

int32_t SystemAlertClock::SystemTimeMilliseconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace korvan::alerts
