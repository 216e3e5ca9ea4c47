/*
 * Turns the date texts of attributes into attribute dates and back, so that the editor can work
 * with one number while the stored form stays text. AttributeDateFromText picks the form by the
 * length and leading dashes of the text, checks the digits and lets MakeAttributeDate add the
 * flags to the day. TextOfAttributeDate goes the other way: it splits the flags off, decodes the
 * day and asks MarksEveryYear whether a periodic form may be written. The functions share no state
 * and can be called in any order.
 */
#include "manualupdates/manager/AttributeDates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "chartsupport/ChartDates.h"
#include "platform/win/Com.h"

namespace korvan::manualupdates {

namespace {

namespace cs = korvan::chartsupport;

constexpr int kYearLeftOut = 2000;

constexpr std::array<std::string_view, 10> kDateAttributes{"CPDATE", "DATEND", "DATSTA", "NMDATE", "PEREND",
                                                           "PERSTA", "RECDAT", "SORDAT", "SUREND", "SURSTA"};

// The sizes are compared first because std::equal is given no end for b and would otherwise read
// past a shorter text.
bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// The number of the digits; nullopt when any is not a digit.
std::optional<int> Digits(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The callers pass at most four characters, so the value stays below 10000 and cannot
        // overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The check here is only a coarse range; whether the month has that day is left to EncodeOleDate,
// whose empty result is passed on.
std::optional<double> Day(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return win::EncodeOleDate({year, month, day, 0, 0, 0, 0});
}

}  // namespace

bool IsDateAttribute(std::string_view acronym)
{
    return std::any_of(kDateAttributes.begin(), kDateAttributes.end(), [&](std::string_view a) { return SameNoCase(a, acronym); });
}

bool IsPeriodicDateAttribute(std::string_view acronym) { return SameNoCase(acronym, "PERSTA") || SameNoCase(acronym, "PEREND"); }

std::optional<double> AttributeDateFromText(std::string_view text, bool periodic)
{
    std::optional<double> day;
    bool monthIgnored = false, dayIgnored = false;
    bool everyYear = periodic;
    if (text.size() == 8) {
        const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(4, 2)), d = Digits(text.substr(6, 2));
        if (year && month && d) day = Day(*year, *month, *d);
        everyYear = false;
    } else if (periodic && text.size() == 6 && text.starts_with("--")) {
        const auto month = Digits(text.substr(2, 2)), d = Digits(text.substr(4, 2));
        if (month && d) day = Day(kYearLeftOut, *month, *d);
    } else if (periodic && text.size() == 4 && text.starts_with("--")) {
        if (const auto month = Digits(text.substr(2, 2))) day = Day(kYearLeftOut, *month, 1);
        dayIgnored = true;
    } else if (periodic && text.size() == 5 && text.starts_with("---")) {
        if (const auto d = Digits(text.substr(3, 2))) day = Day(kYearLeftOut, 1, *d);
        monthIgnored = true;
    }
    if (!day) return std::nullopt;
    return cs::MakeAttributeDate(*day, everyYear, monthIgnored, dayIgnored, 1, 1);
}

bool MarksEveryYear(double attributeDate)
{
    // The flags are the milliseconds within the second. With 38 ms past midnight (32 + 4 + 2) the
    // fraction times 86,400,000 rounds to 38, and 38 & 32 is not zero. Rounding is needed because
    // the fraction of a double is seldom exact.
    const long long milliseconds = std::llround((attributeDate - std::floor(attributeDate)) * 86'400'000.0) % 1000;
    return (milliseconds & cs::kDatePeriodic) != 0;
}

std::optional<std::string> TextOfAttributeDate(double attributeDate, bool periodic)
{
    uint8_t monthIgnored = 0, dayIgnored = 0;
    const double day = cs::SplitVariantDateTime(attributeDate, monthIgnored, dayIgnored);
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(day);
    // The year limits keep "%04d" at four digits, so the text has the eight characters
    // AttributeDateFromText expects.
    if (!parts || parts->year < 0 || parts->year > 9999) return std::nullopt;
    char text[16];
    // A PERSTA value of 1 April 2024 without the flag is therefore written "20240401", and with
    // the flag "--0401".
    periodic = periodic && MarksEveryYear(attributeDate);
    if (periodic && dayIgnored) std::snprintf(text, sizeof text, "--%02d", parts->month);
    else if (periodic && monthIgnored) std::snprintf(text, sizeof text, "---%02d", parts->day);
    else if (periodic) std::snprintf(text, sizeof text, "--%02d%02d", parts->month, parts->day);
    else std::snprintf(text, sizeof text, "%04d%02d%02d", parts->year, parts->month, parts->day);
    return std::string(text);
}

}  // namespace korvan::manualupdates
