/*
 * Turns the server's texts into numbers, and numbers into the texts the officer reads. Decimal
 * numbers are read and written independently of the process locale, so a decimal comma set
 * elsewhere changes nothing. Zone and clock texts depend on the shared time base and on the
 * station passed, so one and the same time can give another text after a change of mode. A time of
 * 0 means no time, both as a parsing result and as input to the clock text.
 */
#include "tides/TTFormat.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/win/Com.h"
#include "tides/TTStation.h"
#include "tides/TTTimeBase.h"

namespace korvan::tides {

namespace {

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

int Field(std::string_view text, size_t at, size_t length)
{
    // The copy gives atoi the terminating null that a string_view need not have. A field without
    // digits reads as 0.
    const std::string field(text.substr(at, length));
    return std::atoi(field.c_str());
}

}  // namespace

double ParseXmlDateTime(std::string_view text)
{
    if (text.size() < 19) return 0.0;
    const int year = Field(text, 0, 4);
    if (year == 1899) return 0.0;
    const std::optional<double> date = win::EncodeOleDate({year, Field(text, 5, 2), Field(text, 8, 2)});
    const int hour = Field(text, 11, 2), minute = Field(text, 14, 2), second = Field(text, 17, 2);
    if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("date-time out of range: " + std::string(text));
    // 06:30:00 adds 23400 / 86400, about 0.270833 of a day.
    return *date + (hour * 3600 + minute * 60 + second) / 86400.0;
}

void ParsePositionText(std::string_view text, double& latitude, double& longitude)
{
    latitude = longitude = 0.0;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma + 1 == text.size()) return;
    latitude = TextToDouble(std::string(text.substr(0, comma)));
    longitude = TextToDouble(std::string(text.substr(comma + 1)));
}

double TextToDouble(const std::optional<std::string>& text)
{
    return text ? strtod_l(text->c_str(), nullptr, CLocale()) : 0.0;
}

int TextToInt(const std::optional<std::string>& text)
{
    return text ? static_cast<int>(strtol_l(text->c_str(), nullptr, 10, CLocale())) : 0;
}

std::string FormatZoneText(const TTStation* station, bool own)
{
    const int32_t mode = TideTimeBase().TimeMode;
    if (own || mode == kTimeModeStation) {
        if (!station) return "+????";
        // The station's time against UTC, as a clock shows it: TimeZone counts the hours that
        // UTC is ahead (5 in Maryland in winter), so the text shows its negative ("-0500").
        const long minutes = std::lround(std::fabs(station->TimeZone) * 60.0);
        char text[48];
        // A TimeZone of -5.5 gives 330 minutes and so "+0530"; 0 gives "+0000".
        std::snprintf(text, sizeof text, "%c%02ld%02ld", station->TimeZone > 0.0 ? '-' : '+', minutes / 60, minutes % 60);
        return text;
    }
    return mode == kTimeModeUtc ? "UTC" : "";
}

std::string FormatTimeText(double time, const TTStation* station, bool marked, bool withZone)
{
    if (time == 0.0) return {};
    const double shown = time - DisplayOffset(station);
    const double fraction = shown - std::floor(shown);
    // Rounding to milliseconds keeps a 06:00 stored a hair too low from showing as 05:59, and the
    // remainder turns a round-up to a full day into 00:00. Seconds are cut, not rounded: 06:59:59
    // shows as 06:59.
    const auto ms = static_cast<long long>(std::llround(fraction * 86400000.0)) % 86400000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", ms / 3600000, ms / 60000 % 60);
    std::string out = text;
    if (marked) out += '*';
    if (withZone && station) out += ' ' + FormatZoneText(station, false);
    return out;
}

std::string FormatFixed(double value, int decimals)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string fixed(text, end);
    // -0.04 with one decimal comes out as "-0.0" and loses its minus here; "-0.1" holds another
    // digit and keeps it.
    if (fixed.front() == '-' && fixed.find_first_not_of("-0.") == std::string::npos) fixed.erase(0, 1);
    return fixed;
}

std::string FormatHeightText(double metres, bool marked) { return FormatFixed(metres, 1) + "m" + (marked ? "*" : ""); }

std::string FormatRateText(double knots) { return FormatFixed(knots, 1) + " kn"; }

// Rounded first so that halves go up: 90.5 becomes 91, where the conversion alone would settle the
// tie on the even 90.
std::string FormatDirectionText(double degrees) { return FormatFixed(std::round(degrees), 0) + "\u00B0"; }

}  // namespace korvan::tides
