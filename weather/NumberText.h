#pragma once
// Numbers as the weather texts and Weather.ini write them, with a point as decimal separator
// whatever the system's setting, and read back from files (a point) and edit fields (a point or
// a comma).

#include <optional>
#include <string>
#include <string_view>

namespace korvan::weather {

// As printf's "%*.*f": `decimals` places, right-aligned in `width` characters.
std::string Fixed(double value, int decimals, int width = 0);
// At most three decimals without trailing zeros ("0.###"): 25, 2.5, 0.125.
std::string Compact(double value);
// As printf's "%*d".
std::string Integer(long value, int width = 0);

// A whole decimal number (optional sign); none for anything else.
std::optional<long> ParseInteger(std::string_view text);
// A number written with a point; none for anything else (NaN and infinities included).
std::optional<double> ParsePointNumber(std::string_view text);
// A number from an edit field: a point or a comma as decimal separator.
std::optional<double> ParseEditNumber(std::string_view text);

}  // namespace korvan::weather
