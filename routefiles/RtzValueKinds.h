#pragma once
// The value forms the route file checks accept, applied to the exact text of an attribute.
// An empty text passes every kind but the date-time, and reads as 0 where a value is needed.

#include <string_view>

namespace korvan::routefiles {

bool IsUnsignedInteger(std::string_view text);  // digits only
bool IsSignedInteger(std::string_view text);    // digits, a leading "-" allowed
bool IsUnsignedDecimal(std::string_view text);  // digits and at most one "."
bool IsSignedDecimal(std::string_view text);    // as unsigned, a leading "-" allowed
// The decimal value of a signed decimal text ("", "-" and "." read 0).
double DecimalValue(std::string_view text);
// A signed decimal from `low` inclusive to `high`, exclusive unless highInclusive.
bool IsInRange(std::string_view text, double low, double high, bool highInclusive);
// yyyy-mm-ddThh:mm:ss[.fff][Z|+hh:mm|-hh:mm], a real calendar date, year 1899 refused.
bool IsRtzDateTime(std::string_view text);
// hh:mm:ss[.fff] (hours 0-23, minutes 0-59, seconds [0, 60)), or a non-negative XML duration
// ("PT1M30S") as RTZ 1.1 and later write it.
bool IsWindowTime(std::string_view text);
// dd.hh:mm or dd:hh:mm (hours 0-23, minutes 0-59), or a non-negative XML duration.
bool IsStayTime(std::string_view text);
// Minutes of a stay time in either form; 0 for a text that is neither.
int StayMinutes(std::string_view text);

}  // namespace korvan::routefiles
