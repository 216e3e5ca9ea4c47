/*
 * Writes numbers with std::to_chars and reads them with std::from_chars, neither of which consults
 * the locale. The parsers trim blanks and tabs, then accept the text only if the conversion
 * consumes all of it.
 */
#include "weather/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace korvan::weather {

namespace {

std::string padded(std::string text, int width)
{
    if (int(text.size()) < width) text.insert(0, size_t(width) - text.size(), ' ');
    return text;
}

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

}  // namespace

std::string Fixed(double value, int decimals, int width)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The buffer limits the length: 1e70 needs more than 64 characters in fixed notation and comes
    // out as "?".
    std::string text = r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("?");
    // -0.04 with one decimal is written "-0.0" and loses its sign, while "-0.5" keeps it. This
    // comes before the padding, so the width still holds.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);  // no "-0.0"
    return padded(std::move(text), width);
}

std::string Compact(double value)
{
    std::string text = Fixed(value, 3);
    // "25.000" shrinks to "25." and then "25"; "100.000" stops at its point and keeps the zeros
    // before it. Without a point, as in "?", nothing is cut.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string Integer(long value, int width) { return padded(std::to_string(value), width); }

std::optional<long> ParseInteger(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars takes a minus but refuses a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12 kn" fails because the conversion stops early, and a number too large for long fails
    // through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> ParsePointNumber(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    // The fixed format takes no exponent, so "1e3" stops at the "e" and is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ParseEditNumber(std::string_view text)
{
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    // "1,5" reads as 1.5, but "1,234.5" becomes "1.234.5" and is refused.
    return ParsePointNumber(copy);
}

}  // namespace korvan::weather
