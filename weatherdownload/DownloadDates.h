#pragma once
// Date-times of the weather download: day counts since 1899-12-30 00:00 with the time of day as
// the fraction (OLE automation dates), their calendar form, and the clock requests are stamped by.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::weatherdownload {

// The date-time through its calendar date and time of whole seconds (a fraction of a second
// is cut off); none outside the years 100 to 9999.
std::optional<double> WholeSecondDate(double days);

// "yyyy-mm-ddThh:nn:ssZ" of a date-time (whole seconds); none outside the calendar range.
std::optional<std::string> RequestDateTimeText(double days);

// Where "now" comes from; tests put a clock of their own.
class DownloadClock {
public:
    virtual ~DownloadClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};
// nullptr puts the system clock back.
void UseDownloadClock(const DownloadClock* clock);

// Now in the computer's local time, and in UTC.
double LocalNow();
double UtcNow();

// A time point in the computer's local time.
double LocalDate(std::chrono::system_clock::time_point when);

}  // namespace korvan::weatherdownload
