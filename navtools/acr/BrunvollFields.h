#pragma once
// Readers of the $PBRV.. data fields: each answers whether the field is valid and, when it is,
// gives its value.

#include <exception>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::navtools::brunvoll {

// Exactly two digits with lo <= value <= hi.
bool TwoDigits(const std::string& field, int lo, int hi, int& value);
// Exactly one of the characters of `set`.
bool OneOf(const std::string& field, const char* set, char& letter);
// Digits with at most one "." and no sign; empty reads 0.
bool UnsignedDecimal(const std::string& field, double& value);
// Degrees (`degreeDigits` digits, at most maxDegrees) and minutes (two digits 0..59, and the
// text from their first digit on a number below 60): the degrees.
bool DegreesMinutes(const std::string& field, int degreeDigits, int maxDegrees, double& degrees);
// "hhmmss[.s]": hours 00..23, minutes 00..59, seconds below 60; the time of day in whole
// seconds as a day fraction.
bool TimeOfDay(const std::string& field, double& dayFraction);
// One digit or more: the value.
bool Digits(const std::string& field, long& value);

// A parser's failure counts as a refusal.
template <class Parser>
inline bool Guarded(const char* parser, Parser parse)
{
    try {
        return parse();
    } catch (const std::exception& e) {
        win::LogError(std::string("BrunvollData::") + parser, e.what());
        return false;
    }
}

}  // namespace korvan::navtools::brunvoll
