/*
 * Converts AIS text messages to and from lines of the message file, and times to and from day
 * numbers. Reading is strict: a line is split at its bars, each field is checked before it is
 * converted, and the first bad field rejects the whole line. Writing uses the same field order, so
 * both sides must change together.
 */
#include "targets/AisTextMessage.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace korvan::targets {

namespace {

using namespace std::chrono;

// Day 0 of the day numbers; 1900-01-01 is day 2.
constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};

// An empty field counts as no number, so callers need no separate test for it.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<bool> FlagField(std::string_view s) {
    if (s == "0") return false;
    if (s == "1") return true;
    return std::nullopt;
}

// Decimal of a field of digits, at most 10 of them (the callers limit the width first).
long long DecimalOf(std::string_view digits) {
    long long value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

// The calendar check also refuses dates such as 30 February, and second 60 is refused. 1900-01-01
// 06:00:00 gives 2 + 21600 / 86400 = 2.25.
std::optional<double> DayNumberOf(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
    const year_month_day date{year{static_cast<int>(y)}, month{mo}, day{d}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const double days = static_cast<double>((sys_days{date} - kDayZero).count());
    return days + (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

std::string FormatReceived(double days) {
    // Rounding the whole time once, before it is split, lets 59.6 seconds carry into the minute,
    // hour and date instead of printing 60.
    const auto seconds = static_cast<long long>(std::llround(days * 86400.0));
    const sys_seconds at = sys_seconds{kDayZero.time_since_epoch()} + std::chrono::seconds{seconds};
    const sys_days date = floor<std::chrono::days>(at);
    const year_month_day ymd{date};
    const hh_mm_ss<std::chrono::seconds> time{at - date};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u-%02d-%02d-%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string AISTextMessage::FormatLine() const {
    char head[128];
    // Only the fields of bounded width go through the fixed buffer; the text is appended
    // afterwards, so its length does not matter here. The last "0" is the reserved flag.
    std::snprintf(head, sizeof head, "%d|%s|%09u|%d|%s|%s|%s|%s", Id, FormatReceived(Received).c_str(), Mmsi,
                  StationType, Addressed ? "1" : "0", Keep ? "1" : "0", Read ? "1" : "0", "0");
    return std::string(head) + "|" + Text;
}

std::optional<AISTextMessage> AISTextMessage::ParseLine(std::string_view line) {
    if (line.size() > kMaxLineChars) line = line.substr(0, kMaxLineChars);
    if (line.empty()) return std::nullopt;
    std::vector<std::string_view> fields;
    // Empty fields are kept: "a||b" gives three fields, so positions stay fixed.
    for (size_t start = 0;;) {
        const size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Further fields are ignored, which ends the text at the next bar.
    if (fields.size() < 9) return std::nullopt;

    AISTextMessage m;
    // 1: id, digits with an optional leading "-"
    std::string_view id = fields[0];
    const bool negative = !id.empty() && id.front() == '-';
    if (negative) id.remove_prefix(1);
    // A lone "-" leaves nothing and fails here. Nine digits at most keep the value within int32_t.
    if (!AllDigits(id) || id.size() > 9) return std::nullopt;
    m.Id = static_cast<int32_t>(negative ? -DecimalOf(id) : DecimalOf(id));
    // 2: yyyy-mm-dd-hh-nn-ss
    const std::string_view when = fields[1];
    if (when.size() != 19) return std::nullopt;
    for (size_t dash : {4U, 7U, 10U, 13U, 16U})
        if (when[dash] != '-') return std::nullopt;
    const size_t starts[] = {0, 5, 8, 11, 14, 17};
    const size_t widths[] = {4, 2, 2, 2, 2, 2};
    unsigned part[6];
    for (int i = 0; i < 6; ++i) {
        const std::string_view digits = when.substr(starts[i], widths[i]);
        if (!AllDigits(digits)) return std::nullopt;
        part[i] = static_cast<unsigned>(DecimalOf(digits));
    }
    const std::optional<double> received = DayNumberOf(part[0], part[1], part[2], part[3], part[4], part[5]);
    if (!received) return std::nullopt;
    m.Received = *received;
    // 3: MMSI, exactly nine digits
    if (fields[2].size() != 9 || !AllDigits(fields[2])) return std::nullopt;
    m.Mmsi = static_cast<uint32_t>(DecimalOf(fields[2]));
    // 4: station type 0..999
    if (fields[3].size() > 3 || !AllDigits(fields[3])) return std::nullopt;
    m.StationType = static_cast<int32_t>(DecimalOf(fields[3]));
    // 5 to 8: flags; the reserved flag is checked and dropped
    const auto addressed = FlagField(fields[4]);
    const auto keep = FlagField(fields[5]);
    const auto read = FlagField(fields[6]);
    // These tests ask whether each optional holds a value, not whether the flag is set, so "0"
    // passes.
    if (!addressed || !keep || !read || !FlagField(fields[7])) return std::nullopt;
    m.Addressed = *addressed;
    m.Keep = *keep;
    m.Read = *read;
    // 9: the text, at least one character
    if (fields[8].empty()) return std::nullopt;
    m.Text = std::string(fields[8]);
    return m;
}

}  // namespace korvan::targets
