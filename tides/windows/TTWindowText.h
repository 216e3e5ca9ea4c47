#pragma once
// The texts and edit values of the tide window: times in the display time base, values with
// their units, and the officer's typed minimum safe tide and graph days.

#include <optional>
#include <string>
#include <string_view>

namespace korvan::tides::windows {

// A display-time day number by a pattern: "d"/"dd" day, "m"/"mm" month (after a day), "hh"
// hour, "nn" minutes, "yyyy" year; other characters are copied. "d.m hh:nn" gives "28.12 22:47".
std::string FormatDisplayTime(double displayTime, std::string_view pattern);

std::string MetresText(double metres);        // "4.5 m"
std::string KnotsText(double knots);          // "1.9 kn"
std::string DegreesText(double degrees);      // "271°"
std::string MinSafeTideText(double metres);   // " 4.5 m" below 10, "12.0 m" from 10 on
std::string GraphDaysText(double days);       // " 3"

// A typed minimum safe tide in metres, "m" and blanks ignored, "." or "," as decimal mark,
// clamped to 0.1 .. 20. Empty while the text is still being typed (empty, starting with a mark,
// ending with a comma) or is no number.
std::optional<double> ParseMinSafeTide(std::string_view text);
// Typed graph days, whole days clamped to 1 .. 7; empty as above.
std::optional<int> ParseGraphDays(std::string_view text);

}  // namespace korvan::tides::windows
