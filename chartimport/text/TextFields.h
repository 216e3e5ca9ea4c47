#pragma once
// Small text steps the readers of chart media share: trimming, numbers read the way the media
// formats define them, calendar dates, letter case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// Without the blanks and control characters (bytes up to 0x20) at both ends.
std::string_view Trim(std::string_view text);

// A whole decimal number (an optional sign, digits, nothing else), or `otherwise`; also
// `otherwise` when the number does not fit 32 bits.
int32_t IntOr(std::string_view text, int32_t otherwise);

// The number that the leading decimal digits of `text` give (after an optional sign), or
// `otherwise` when it does not begin with one.
int32_t LeadingIntOr(std::string_view text, int32_t otherwise);

// Columns `from`..`from + count - 1` of a line (counted from 1), as far as the line has them.
std::string_view Columns(std::string_view line, size_t from, size_t count);

// A date written yyyymmdd: characters 1-4, 5-6 and 7-8 as numbers, each the part of `otherwise`
// when it is no number. The formats differ in what they make of the parts.
struct YearMonthDay {
    int32_t year = 0, month = 0, day = 0;
};
YearMonthDay DateParts(std::string_view text, YearMonthDay otherwise);

// The calendar day as a date value (days since 30 December 1899), or nullopt for a day the
// calendar does not have (a month or day of 0, 30 February).
std::optional<double> CalendarDate(int32_t year, int32_t month, int32_t day);

// ASCII letter case.
std::string UpperAscii(std::string_view text);
bool ContainsNoCase(std::string_view text, std::string_view part);
bool EndsWithNoCase(std::string_view text, std::string_view end);

// Every `from` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// A path or name for log lines and messages: control characters shown as '?'.
std::string Printable(std::string_view text);

}  // namespace korvan::chartimport
