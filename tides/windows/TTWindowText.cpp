/*
 * Turns day numbers and measured values into the window's texts, and typed text back into numbers
 * held to a fixed range. The parsers share TypedNumber and return nothing for text it rejects, so
 * a caller can tell unfinished typing from a value.
 */
#include "tides/windows/TTWindowText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/win/Com.h"
#include "tides/TTFormat.h"

namespace korvan::tides::windows {

namespace {

std::string Two(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The typed number without "m" (when asked) and blanks, with a point as decimal mark; empty
// while it is still being typed or is no number.
std::optional<double> TypedNumber(std::string_view text, bool dropMetres)
{
    if (text.empty() || text.front() == '.' || text.front() == ',' || text.back() == ',') return std::nullopt;
    std::string s;
    for (char c : text) {
        if (dropMetres && c == 'm') continue;
        s += c == ',' ? '.' : c;
    }
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // The whole text must be used up, so "4x" fails, and isfinite turns away "inf" and "nan",
    // which strtod would accept.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatDisplayTime(double displayTime, std::string_view pattern)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(displayTime);
    if (!p) return {};
    std::string out;
    bool afterDay = false;
    for (size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        const auto take = [&](std::string_view token, const std::string& text) {
            if (!rest.starts_with(token)) return false;
            out += text;
            i += token.size();
            return true;
        };
        // The longer token is tried before its one-letter form, or "dd" would print the day twice.
        // take moves i on only when the token matches.
        if (take("dd", Two(p->day)) || take("d", std::to_string(p->day))) {
            afterDay = true;
            continue;
        }
        // Until a day has been written, an "m" is copied as an ordinary character; in "d.m hh:nn"
        // it is read as the month because "d" came first.
        if (afterDay && (take("mm", Two(p->month)) || take("m", std::to_string(p->month)))) continue;
        if (take("yyyy", std::to_string(p->year))) continue;
        if (take("hh", Two(p->hour)) || take("nn", Two(p->minute))) continue;
        out += pattern[i++];
    }
    return out;
}

std::string MetresText(double metres) { return FormatFixed(metres, 1) + " m"; }

std::string KnotsText(double knots) { return FormatFixed(knots, 1) + " kn"; }

std::string DegreesText(double degrees) { return FormatFixed(degrees, 0) + "\xC2\xB0"; }

std::string MinSafeTideText(double metres) { return (metres < 10.0 ? " " : "") + MetresText(metres); }

std::string GraphDaysText(double days)
{
    char text[16];
    std::snprintf(text, sizeof text, " %.0f", days);
    return text;
}

std::optional<double> ParseMinSafeTide(std::string_view text)
{
    const std::optional<double> value = TypedNumber(text, true);
    if (!value) return std::nullopt;
    // "25 m" loses its m and blank and is held to 20; "0" becomes 0.1.
    return std::clamp(*value, 0.1, 20.0);
}

std::optional<int> ParseGraphDays(std::string_view text)
{
    const std::optional<double> value = TypedNumber(text, false);
    if (!value) return std::nullopt;
    // Cut to whole days before the clamp: 2.7 gives 2, and 0.4 gives 0 and so 1. Clamping ahead of
    // the cast keeps a huge number within int.
    return static_cast<int>(std::clamp(std::floor(*value), 1.0, 7.0));
}

}  // namespace korvan::tides::windows
