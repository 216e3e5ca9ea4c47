/*
 * Checks and converts single sentence fields. Each reader has the text validated before it
 * converts it, then tests the range, so malformed input is refused and not read as some number.
 * The output is meaningful only when the reader returns true: some readers write it before the
 * range test.
 */
#include "navtools/acr/BrunvollFields.h"

#include <cmath>
#include <cstring>

#include "sentences/validation/FieldValidators.h"

namespace korvan::navtools::brunvoll {
namespace {

constexpr double kSecondsPerDay = 86400.0;

bool DigitsIn(const std::string& field, int from, int to, int lo, int hi, int& value)
{
    // `from` is included and `to` is not. The length is tested first so that the validator is not
    // asked to look beyond the field, and an empty span is refused.
    if (to > int(field.size()) || from >= to || sentences::IsBadDigitField(field.c_str(), from, to, false)) return false;
    value = sentences::FieldIntValue(field.c_str(), from, to);
    return value >= lo && value <= hi;
}

// The unsigned decimal number from `from` to the end, below `limit`.
bool DecimalFrom(const std::string& field, int from, double limit, double& value)
{
    const int to = int(field.size());
    if (from >= to || sentences::IsBadDecimalField(field.c_str(), from, to, false)) return false;
    value = sentences::FieldRealValue(field.c_str(), from, to);
    return std::isfinite(value) && value < limit;
}

}  // namespace

bool TwoDigits(const std::string& field, int lo, int hi, int& value)
{
    return field.size() == 2 && DigitsIn(field, 0, 2, lo, hi, value);
}

bool OneOf(const std::string& field, const char* set, char& letter)
{
    // std::strchr also finds the terminating zero of `set`, so a field holding a zero character
    // has to be excluded separately.
    if (field.size() != 1 || std::strchr(set, field[0]) == nullptr || field[0] == '\0') return false;
    letter = field[0];
    return true;
}

bool UnsignedDecimal(const std::string& field, double& value)
{
    value = 0.0;
    if (field.empty()) return true;
    if (sentences::IsBadDecimalField(field.c_str(), 0, int(field.size()), false)) return false;
    value = sentences::FieldRealValue(field.c_str(), 0, int(field.size()));
    return std::isfinite(value);
}

bool DegreesMinutes(const std::string& field, int degreeDigits, int maxDegrees, double& degrees)
{
    int whole = 0, minuteDigits = 0;
    double minutes = 0.0;
    // The minutes are read twice from the same place: first as two required digits, then with
    // their fraction. With two degree digits "5930.5" gives 59 + 30.5/60 = 59.5083, while "595.5"
    // is refused because "5." is not two digits.
    if (int(field.size()) < degreeDigits + 2 || !DigitsIn(field, 0, degreeDigits, 0, maxDegrees, whole) ||
        !DigitsIn(field, degreeDigits, degreeDigits + 2, 0, 59, minuteDigits) ||
        !DecimalFrom(field, degreeDigits, 60.0, minutes))
        return false;
    degrees = whole + minutes / 60.0;
    return true;
}

bool TimeOfDay(const std::string& field, double& dayFraction)
{
    int hours = 0, minutes = 0;
    double seconds = 0.0;
    if (field.size() < 6 || !DigitsIn(field, 0, 2, 0, 23, hours) || !DigitsIn(field, 2, 4, 0, 59, minutes) ||
        !DecimalFrom(field, 4, 60.0, seconds))
        return false;
    // Fractions of a second are dropped: "134530.7" becomes 49530/86400.
    dayFraction = (hours * 3600 + minutes * 60 + std::floor(seconds)) / kSecondsPerDay;
    return true;
}

bool Digits(const std::string& field, long& value)
{
    // Unlike in TwoDigits, neither length nor range is limited here; a refused field leaves
    // `value` unchanged.
    if (field.empty() || sentences::IsBadDigitField(field.c_str(), 0, int(field.size()), false))
        return false;
    value = sentences::FieldIntValue(field.c_str(), 0, int(field.size()));
    return true;
}

}  // namespace korvan::navtools::brunvoll
