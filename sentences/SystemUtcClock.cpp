/*
 * Reads and sets UTC through one path for both modes: ReadUtcClock adds offset_ without asking the
 * mode, which works because only SetUtcClock in Offset mode makes it other than zero.
 */
#include "sentences/SystemUtcClock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::sentences {

namespace {

std::string Text(const UtcClockTime& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

}  // namespace

std::time_t UtcSeconds(const UtcClockTime& c)
{
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // timegm takes the fields as UTC; mktime would shift them by the local time zone.
    return timegm(&tm);
}

UtcClockTime SystemUtcClock::ReadUtcClock() const
{
    const auto now = std::chrono::system_clock::now() + offset_;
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
    c.millisecond = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return c;
}

bool SystemUtcClock::SetUtcClock(const UtcClockTime& c)
{
    const std::time_t target = UtcSeconds(c);
    if (mode_ == win::ClockMode::Offset) {
        // Measured from the machine's clock and not from the last offset, so a new setting
        // replaces the old one: target 1000 with the machine at 940 gives 60 s.
        offset_ = std::chrono::seconds(target - std::time(nullptr));
        win::Trace("AcceptPositionFix", "the program's clock set to " + Text(c) + " (the machine's is left alone)");
        return true;
    }
    const timespec at{.tv_sec = target, .tv_nsec = long(c.millisecond) * 1000000L};
    if (clock_settime(CLOCK_REALTIME, &at) != 0) {
        // errno is saved first, since building the message below can overwrite it.
        const int error = errno;
        win::LogError("AcceptPositionFix", "the PC clock could not be set to " + Text(c) + ": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace korvan::sentences
