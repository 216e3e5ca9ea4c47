#include "sentences/SystemUtcClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::sentences {

UtcClockTime SystemUtcClock::ReadUtcClock() const
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    UtcClockTime c;
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    return c;
}

void SystemUtcClock::SetUtcClock(const UtcClockTime& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    win::Trace("AcceptPositionFix", std::string("clock would be set to ") + text);
}

}  // namespace korvan::sentences
