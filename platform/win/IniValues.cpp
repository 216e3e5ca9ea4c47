#include "platform/win/IniValues.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace korvan::win {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool ParseDigits(std::string_view s, int base, std::uint64_t limit, std::uint64_t& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size() && out <= limit;
}

constexpr std::chrono::sys_days kOleEpoch =
    std::chrono::sys_days(std::chrono::year{1899} / 12 / 30);
constexpr double kSecondsPerDay = 86400.0;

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
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        if (!ParseDigits(s, 10, limit, magnitude)) return std::nullopt;
        return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                         : static_cast<std::int64_t>(magnitude));
    }
    const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(bits)) : bits;
}

std::optional<double> ParseIniFloat(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatIniFloat(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<double> ParseIniDateTime(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    // Fixed positions: yyyy-mm-dd hh:nn:ss
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto field = [&](std::size_t pos, std::size_t len, int& out) {
        for (std::size_t i = pos; i < pos + len; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) ||
        !field(14, 2, mi) || !field(17, 2, se))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month(mo),
                                           std::chrono::day(d)};
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    const double days = static_cast<double>((std::chrono::sys_days(date) - kOleEpoch).count());
    const double fraction = (h * 3600 + mi * 60 + se) / kSecondsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

std::string FormatIniDateTime(double oleDate) {
    if (!std::isfinite(oleDate) || std::fabs(oleDate) > 3.0e6) return {};
    // Linear seconds from the epoch, so rounding may carry into the next day.
    const double whole = std::trunc(oleDate);
    const double fraction = std::fabs(oleDate - whole);
    const auto seconds =
        static_cast<std::int64_t>(std::llround(whole * kSecondsPerDay + fraction * kSecondsPerDay));
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) secondOfDay += 86400, --days;
    const std::chrono::year_month_day date{kOleEpoch + std::chrono::days(days)};
    const int year = static_cast<int>(date.year());
    if (year < 1 || year > 9999) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", year,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return buffer;
}

}  // namespace korvan::win
