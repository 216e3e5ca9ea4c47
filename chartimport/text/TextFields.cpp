// Text steps of the chart media readers.
#include "chartimport/text/TextFields.h"

#include <charconv>

#include "platform/win/Com.h"

namespace korvan::chartimport {

// Cuts, converts and compares short pieces of media text without keeping any state. Trim and
// Columns return views into the caller's text, which must outlive them; the functions that change
// characters return new strings. The date reader is built on Columns and IntOr, the case-blind
// tests on UpperAscii.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    return text;
}

int32_t IntOr(std::string_view text, int32_t otherwise)
{
    // from_chars accepts a minus sign but no plus, so a plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return otherwise;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, "12a" gives `otherwise`.
    return error == std::errc{} && end == text.data() + text.size() ? value : otherwise;
}

int32_t LeadingIntOr(std::string_view text, int32_t otherwise)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return otherwise;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end is not tested here, so "12a" gives 12; a number too large still gives `otherwise`.
    return error == std::errc{} ? value : otherwise;
}

std::string_view Columns(std::string_view line, size_t from, size_t count)
{
    // Column 0 is refused before 1 is subtracted, which would wrap around. substr cuts at the
    // line's end: columns 2 to 6 of "ABC" are "BC".
    return from >= 1 && from - 1 < line.size() ? line.substr(from - 1, count) : std::string_view();
}

YearMonthDay DateParts(std::string_view text, YearMonthDay otherwise)
{
    // "202403" gives 2024, 3 and the day of `otherwise`, as its day columns are empty.
    return {IntOr(Columns(text, 1, 4), otherwise.year), IntOr(Columns(text, 5, 2), otherwise.month),
            IntOr(Columns(text, 7, 2), otherwise.day)};
}

std::optional<double> CalendarDate(int32_t year, int32_t month, int32_t day)
{
    return win::EncodeOleDate({.year = year, .month = month, .day = day});
}

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    return UpperAscii(text).find(UpperAscii(part)) != std::string::npos;
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    // The length test comes first, as the subtraction would wrap for a shorter text.
    return text.size() >= end.size() && UpperAscii(text.substr(text.size() - end.size())) == UpperAscii(end);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty `from` would match at each position without end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Printable(std::string_view text)
{
    std::string shown(text);
    for (char& c : shown) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return shown;
}

}  // namespace korvan::chartimport
