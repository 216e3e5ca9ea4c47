#include "weatherdownload/DownloadDates.h"

#include <cstdio>
#include <ctime>

#include "platform/win/Com.h"

namespace korvan::weatherdownload {

namespace {

class SystemClock final : public DownloadClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

const SystemClock kSystemClock;
const DownloadClock* currentClock = &kSystemClock;

std::optional<win::DateTimeParts> WholeSecondParts(double days)
{
    auto parts = win::DecodeOleDate(days);
    if (parts) parts->millisecond = 0;
    return parts;
}

}  // namespace

std::optional<double> WholeSecondDate(double days)
{
    const auto parts = WholeSecondParts(days);
    if (!parts) return std::nullopt;
    return win::EncodeOleDate(*parts);
}

std::optional<std::string> RequestDateTimeText(double days)
{
    const auto p = WholeSecondParts(days);
    if (!p) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", p->year, p->month, p->day, p->hour, p->minute,
                  p->second);
    return text;
}

void UseDownloadClock(const DownloadClock* clock) { currentClock = clock ? clock : &kSystemClock; }

double UtcNow() { return win::OleDateFromTime(currentClock->Now()); }

double LocalNow() { return LocalDate(currentClock->Now()); }

double LocalDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset of local time at that moment, added to the UTC day count.
    const long offsetSeconds = local.tm_gmtoff;
    return win::OleDateFromTime(when + std::chrono::seconds(offsetSeconds));
}

}  // namespace korvan::weatherdownload
