#pragma once
// The text forms of typed ini values, shared by IniFile's typed readers and writers.

#include <optional>
#include <string>
#include <string_view>

namespace korvan::win {

// Decimal with an optional sign, or hexadecimal as "$1F" or "0x1F" (after the sign). Blanks at
// the ends are allowed. Decimal values must fit an int; hexadecimal ones may use all 32 bits
// ("$FFFFFFFF" is -1). Anything else gives nullopt.
std::optional<int> ParseIniInteger(std::string_view text);

// A decimal point number ("1.5", "-2e3"); "1,5", "inf", "nan" and trailing text give nullopt.
std::optional<double> ParseIniFloat(std::string_view text);
// The shortest text that reads back to the same value.
std::string FormatIniFloat(double value);
// The general form with up to 15 significant digits ("%.15g"), with a decimal point whatever
// the locale, so that ParseIniFloat reads it.
std::string FormatIniFloat15(double value);

// "yyyy-mm-dd hh:nn:ss" <-> OLE date (days since 1899-12-30, the time of day as the fraction;
// before that day the integer part counts back while the fraction still runs forward).
// Formatting rounds to the second; a value outside the years 100..9999 formats as "".
std::optional<double> ParseIniDateTime(std::string_view text);
std::string FormatIniDateTime(double oleDate);

}  // namespace korvan::win
