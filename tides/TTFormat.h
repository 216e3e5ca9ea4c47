#pragma once
// The conversions of the tide records: the server's texts into numbers, and values into the
// texts shown to the officer in the display time base (TTTimeBase.h). Texts are UTF-8.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvan::tides {

class TTStation;

// A date-time text "YYYY-MM-DDTHH:MM:SS", its fields taken by position whatever the separators
// and anything after them ignored: 0 for a text shorter than 19 characters or a year of 1899.
// Throws std::invalid_argument for a field out of range.
double ParseXmlDateTime(std::string_view text);
// "lat,lon" in degrees; 0 and 0 without a comma or with the comma last.
void ParsePositionText(std::string_view text, double& latitude, double& longitude);

// The C library's conversions in the C locale: leading white space skipped, the longest number
// at the start taken, 0 when there is none (or no text).
double TextToDouble(const std::optional<std::string>& text);
int TextToInt(const std::optional<std::string>& text);

// In station time, or when `own`: "+0100", "-0530" ("+????" without a station); else "UTC" in
// UTC and "" in ship time.
std::string FormatZoneText(const TTStation* station, bool own);
// The display time "hh:nn", "*" when marked, then with `withZone` and a station a blank and
// the zone text. "" for time 0.
std::string FormatTimeText(double time, const TTStation* station, bool marked, bool withZone);
// Fixed notation with `decimals` decimals and a decimal point, whatever the locale. A value that
// rounds to zero is "0.0", never "-0.0".
std::string FormatFixed(double value, int decimals);
std::string FormatHeightText(double metres, bool marked);  // "4.5m", "0.3m*"
std::string FormatRateText(double knots);                  // "1.9 kn"
std::string FormatDirectionText(double degrees);           // "271°"

}  // namespace korvan::tides
