/*
 * Resets request records, chooses the product format by engine version and reads generation 2 time
 * texts.
 */
#include "weatherdownload/WeatherRequest.h"

#include <charconv>

#include "platform/win/Com.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::weatherdownload {

std::string RequestFormat() { return viewinggroups::CMapEngineVersion < 500 ? "grib" : "cm93v3"; }

// Clear also sets Format, which the member initialisers leave empty.
WeatherRequest::WeatherRequest() { Clear(); }

void WeatherRequest::Clear()
{
    Percentage = -1;
    RequestID = -1;
    Error.clear();
    State = -1;
    SendTime = StartDate = ScheduledTime = -1.0;
    Id.clear();
    HistoricalDate = -1.0;
    Format = RequestFormat();
    Loaded = false;
    Products.clear();
}

double ParseRequestDateTime(std::string_view text)
{
    if (text.size() < 19) return -1.0;
    auto part = [&](size_t from, size_t count, int fallback) {
        const std::string_view digits = text.substr(from, count);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Digits must fill the whole part: in "2024-0x-05T10:00:00Z" the month stops at "x" and
        // becomes 12, giving 5 December 2024. The separators between the parts are not checked.
        return ec == std::errc() && end == digits.data() + digits.size() ? value : fallback;
    };
    win::DateTimeParts parts;
    parts.year = part(0, 4, 1899);
    parts.month = part(5, 2, 12);
    parts.day = part(8, 2, 31);
    parts.hour = part(11, 2, 23);
    parts.minute = part(14, 2, 59);
    parts.second = part(17, 2, 58);
    // Parts that are numbers but form no valid date, such as month 13, end here as -1.0.
    return win::EncodeOleDate(parts).value_or(-1.0);
}

}  // namespace korvan::weatherdownload
