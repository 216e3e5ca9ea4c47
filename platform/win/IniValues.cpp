/*
 * Converts the text of a single ini value to an int, double or OLE date and back. The parsers trim
 * blanks, then require the whole remaining text to fit the format and give nullopt otherwise, so a
 * caller can put its default in place of a bad value. The formatters give an empty string when
 * they cannot produce text.
 */
#include "platform/win/IniValues.h"

#include "platform/win/Com.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace korvan::win {
namespace {

// The result is a view into the caller's text and lives no longer than that.
std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The unsigned from_chars accepts no sign, so "$-1" and "--5" fail. Text left over, as in "12abc",
// fails too; out may be changed even then.
bool ParseDigits(std::string_view s, int base, std::uint64_t limit, std::uint64_t& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size() && out <= limit;
}

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    if (!s.empty() && s.front() == '$') {
        if (!ParseDigits(s.substr(1), 16, 0xFFFFFFFFu, magnitude)) return std::nullopt;
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        if (!ParseDigits(s.substr(2), 16, 0xFFFFFFFFu, magnitude)) return std::nullopt;
    } else {
        // The negative side reaches one further: -2147483648 is an int, 2147483648 is not. The
        // negation below is done in 64 bits for that reason.
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        if (!ParseDigits(s, 10, limit, magnitude)) return std::nullopt;
        return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                         : static_cast<std::int64_t>(magnitude));
    }
    // Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF gives -1.
    const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    // Negated as unsigned, where -$80000000 wraps instead of overflowing.
    return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(bits)) : bits;
}

std::optional<double> ParseIniFloat(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also accepts "nan" and "inf"; isfinite turns them away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatIniFloat(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", which need not read back to
// the same double.
std::string FormatIniFloat15(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<double> ParseIniDateTime(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    // Fixed positions: yyyy-mm-dd hh:nn:ss
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto field = [&](std::size_t pos, std::size_t len, int& out) {
        // Checked first because from_chars would take a '-' or stop early at a letter.
        for (std::size_t i = pos; i < pos + len; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return true;
    };
    DateTimeParts p;
    if (!field(0, 4, p.year) || !field(5, 2, p.month) || !field(8, 2, p.day) || !field(11, 2, p.hour) ||
        !field(14, 2, p.minute) || !field(17, 2, p.second))
        return std::nullopt;
    p.millisecond = 0;
    return EncodeOleDate(p);
}

std::string FormatIniDateTime(double oleDate) {
    if (!DecodeOleDate(oleDate)) return {};
    // Rounds the whole time before it is split, so 23:59:59.9 moves to the next day and never
    // shows 60 seconds.
    const auto second = std::chrono::round<std::chrono::seconds>(TimeFromOleDate(oleDate));
    const auto p = DecodeOleDate(OleDateFromTime(second));
    if (!p) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p->year, p->month, p->day,
                  p->hour, p->minute, p->second);
    return buffer;
}

}  // namespace korvan::win
