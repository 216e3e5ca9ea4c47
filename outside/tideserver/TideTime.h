#pragma once
// Times of the server: automation dates (days since 1899-12-30 00:00, the time of day as the
// fraction), always UTC.

#include <cstdint>
#include <string>

namespace korvan::tideserver {

inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kSecondsPerDay = 86400.0;

// 00:00 UTC on 1 January of `year`.
double YearStart(int32_t year);
// The calendar year `oleDate` falls in; the lowest int32_t for a date beyond the calendar.
int32_t YearOf(double oleDate);
// Writes "YYYY-MM-DDTHH:MM:SS", rounded to the second, into `out` (room for 24 characters,
// NUL-terminated). The years 1..9999.
void FormatUtcTime(double oleDate, char* out);
std::string UtcTimeText(double oleDate);

}  // namespace korvan::tideserver
