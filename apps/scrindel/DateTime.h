#pragma once
// Date-time values as the screen sender counts them: days since 30 December 1899 00:00, the
// fraction being the time of day (an OLE date), and the texts it writes of them.

#include <cstdint>
#include <string>

namespace korvan::scrindel {

using DateTime = double;  // days since 1899-12-30

inline constexpr double kMsPerDay = 86400000.0;

// The current date and time in UTC, milliseconds included.
DateTime UtcNow();
// The current local date and time, milliseconds included.
DateTime LocalNow();
// A date-time from its parts; nullopt-like false when a part is out of range.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms, DateTime& out);

struct DateTimeParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, ms = 0;
    int dayOfWeek = 6;  // 0 = Sunday
};
DateTimeParts DecodeDateTime(DateTime t);

// "Www, dd Mmm yyyy hh:nn:ss" with English names, as Fri, 04 Feb 2022 07:33:59.
std::string FormatRfcDate(DateTime t);
// The milliseconds (0..999) of the time of day.
std::uint16_t MillisecondsOf(DateTime t);

}  // namespace korvan::scrindel
