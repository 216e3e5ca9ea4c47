#pragma once
// Texts of the graph page's cursor read-out: a value with its unit, a wave period and a
// direction relative to the ship as the routing manager's direction mode writes it.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::weatherrouting {

// Values at or beyond +-1e10 stand for "no data".
inline constexpr double kNoCursorValue = 1e10;
bool IsCursorValue(double value);

// The main value: `numberFormat` (printf style) with the unit after a space; wind, current and
// waves (classes 4, 5, 8 and 10) with one decimal.
std::string CursorValueText(int32_t weatherClass, const std::string& numberFormat, double value, const std::string& unit);
// "<period> s" in the number format.
std::string CursorPeriodText(const std::string& numberFormat, double seconds);
// A relative direction in degrees: the wind (class 4) turned to where it blows; mode 0 as
// 0..360, 1 as -180..180, 2 as 0..180 with " P" (port) or " S" (starboard). None for a value
// without data.
std::optional<std::string> CursorDirectionText(int32_t weatherClass, double degrees, int mode);

}  // namespace korvan::weatherrouting
