/*
 * Gives result codes their message text, keeps a per-thread error text, and converts OLE dates,
 * variants and GUIDs. Both date paths meet in a pair of helpers that join or split a day number
 * and a millisecond of the day; calendar dates reach them through the civil-date functions, clock
 * times through plain division. GUIDs pass through a 16-byte array in text order, whether they
 * come from random bytes or from text. Bad input comes back as an empty optional, an empty text or
 * a failing code; a failed random source throws.
 */
#include "platform/win/Com.h"

#include <sys/random.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <utility>

namespace korvan::win {
namespace {

// The text views a string literal, so a view handed out by SystemMessageText stays valid for the
// whole run.
struct MessageRow {
    HRESULT hr;
    std::string_view text;
};

// Searched from the top, first match wins. Small positive codes stand beside the negative
// HRESULTs, which is why S_FALSE, being 1, carries the system's text for error 1.
constexpr MessageRow kMessages[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "Incorrect function."},
    {MakeHResult(0x80070002), "The system cannot find the file specified."},
    {MakeHResult(0x80070003), "The system cannot find the path specified."},
    {21, "The device is not ready."},
    {170, "The requested resource is in use."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_HANDLE, "The handle is invalid."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {OLE_E_BLANK, "Uninitialized object"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_BADINDEX, "Invalid index."},
};

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day number of 1970-01-01 counted from 1899-12-30.
constexpr std::int64_t kUnixEpochOleDay = 25'569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so the leap day falls at its end and the month lengths
    // follow one formula. January and February therefore belong to the year before: 1970-01-01
    // gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so a negative year is shifted by 399 first to get the
    // floor; yoe then stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

// Undoes DaysFromCivil step by step. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10,
// which is January 1 of 1969 + 1.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of a
    // 400-year era, doe 146096, which would otherwise count as year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, as it indexes the table.
constexpr unsigned DaysInMonth(std::int64_t y, unsigned m) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// OLE value of a day number and a millisecond of that day: the fraction runs forward from the
// day's midnight also for days before the epoch.
double OleFromDayAndMs(std::int64_t oleDay, std::int64_t msOfDay) {
    // The fraction is taken away from a negative day: day -2 at 18:00 is 64,800,000 ms, or 0.75,
    // and becomes -2.75.
    const double frac = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
    return oleDay >= 0 ? static_cast<double>(oleDay) + frac : static_cast<double>(oleDay) - frac;
}

// Inverse of OleFromDayAndMs, rounded to the millisecond.
void DayAndMsFromOle(double ole, std::int64_t& oleDay, std::int64_t& msOfDay) {
    // trunc rather than floor, because the integer part of a negative date is the day itself:
    // -2.75 splits into day -2 and 0.75, not into day -3.
    const double whole = std::trunc(ole);
    oleDay = static_cast<std::int64_t>(whole);
    msOfDay = std::llround(std::fabs(ole - whole) * static_cast<double>(kMsPerDay));
    // Rounding can fill up the whole day. It then becomes midnight of the next day, so msOfDay
    // stays below 86,400,000.
    if (msOfDay >= kMsPerDay) {
        msOfDay -= kMsPerDay;
        ++oleDay;
    }
}

constexpr double kMinOleDate = -657434.0;                  // 0100-01-01
constexpr double kMaxOleDate = 2958465.99999999;           // 9999-12-31 23:59:59.999

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 16 bytes in text order: data1..data3 big-endian, then data4.
Guid GuidFromBytes(const std::array<std::uint8_t, 16>& b) {
    Guid g;
    // The first bytes are widened before the shift; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    g.data1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    g.data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
    g.data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
    for (std::size_t i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
    return g;
}

std::string FormatGuid(const Guid& g, const char* format) {
    // The longer form has 38 characters with its braces, plus the final zero. A format passed here
    // must take eleven integers in the order given below.
    char text[40];
    std::snprintf(text, sizeof text, format, g.data1, g.data2, g.data3, g.data4[0], g.data4[1],
                  g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

}  // namespace

std::string_view SystemMessageText(HRESULT hr) {
    for (const MessageRow& row : kMessages) {
        if (row.hr == hr) return row.text;
    }
    return {};
}

namespace {
thread_local std::optional<std::string> threadErrorInfo;
}  // namespace

// A text that was not taken yet is replaced. The optional keeps "no error set" apart from an error
// whose text is empty.
void SetErrorInfo(std::string description) { threadErrorInfo = std::move(description); }

std::optional<std::string> GetErrorInfo() { return std::exchange(threadErrorInfo, std::nullopt); }

std::optional<double> EncodeOleDate(const DateTimeParts& p) {
    // The order matters: the month is checked before DaysInMonth uses it as an index. A leap
    // second (second 60) is refused.
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > static_cast<int>(DaysInMonth(p.year, static_cast<unsigned>(p.month))) ||
        p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 ||
        p.second > 59 || p.millisecond < 0 || p.millisecond > 999) {
        return std::nullopt;
    }
    const std::int64_t oleDay =
        DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) +
        kUnixEpochOleDay;
    const std::int64_t ms =
        ((p.hour * 60LL + p.minute) * 60LL + p.second) * 1000LL + p.millisecond;
    return OleFromDayAndMs(oleDay, ms);
}

DateTimeParts LocalToday() {
    // One clock reading supplies year, month and day, so they belong to the same day even when
    // midnight passes meanwhile.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTimeParts today;
    today.year = local.tm_year + 1900;
    today.month = local.tm_mon + 1;
    today.day = local.tm_mday;
    return today;
}

std::optional<DateTimeParts> DecodeOleDate(double ole) {
    // Written as a negated range test because each comparison with NaN is false, so NaN is refused
    // too. It also keeps the casts below within range.
    if (!(ole >= kMinOleDate && ole <= kMaxOleDate)) return std::nullopt;
    std::int64_t oleDay = 0;
    std::int64_t ms = 0;
    DayAndMsFromOle(ole, oleDay, ms);
    const Civil c = CivilFromDays(oleDay - kUnixEpochOleDay);
    DateTimeParts p;
    p.year = static_cast<int>(c.y);
    p.month = static_cast<int>(c.m);
    p.day = static_cast<int>(c.d);
    // Peels the units off from the smallest up. 36585.75 leaves 64,800,000 ms: 0 ms, 0 s, 0 min
    // and 18 h, on the day 36585 - 25569 = 11016 after 1970-01-01.
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

double OleDateFromTime(std::chrono::system_clock::time_point utc) {
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
    std::int64_t day = ms / kMsPerDay;
    std::int64_t msOfDay = ms % kMsPerDay;
    // Before 1970 the remainder is negative, so a day is borrowed: -1 ms gives day -1 and
    // 86,399,999 ms, the last millisecond of 1969-12-31.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --day;
    }
    return OleFromDayAndMs(day + kUnixEpochOleDay, msOfDay);
}

std::chrono::system_clock::time_point TimeFromOleDate(double ole) {
    std::int64_t oleDay = 0;
    std::int64_t ms = 0;
    DayAndMsFromOle(ole, oleDay, ms);
    return std::chrono::system_clock::time_point(
        std::chrono::milliseconds((oleDay - kUnixEpochOleDay) * kMsPerDay + ms));
}

// The variant holds one type at a time, so at most one branch matches. Empty variants and arrays
// fall through to the mismatch; out is left untouched on failure.
HRESULT Variant::ToDouble(double& out) const {
    if (const auto* v = Get<double>()) { out = *v; return S_OK; }
    if (const auto* v = Get<std::int32_t>()) { out = *v; return S_OK; }
    if (const auto* v = Get<bool>()) { out = *v ? -1.0 : 0.0; return S_OK; }
    if (const auto* v = Get<OleDate>()) { out = v->days; return S_OK; }
    if (const auto* v = Get<std::string>()) {
        if (v->empty()) return DISP_E_TYPEMISMATCH;
        char* end = nullptr;
        const double d = std::strtod(v->c_str(), &end);
        // The text must be used up to its end: "4x" stops at the x and fails. Infinity and NaN
        // spelled as text fail as well.
        if (end == v->c_str() || *end != '\0' || !std::isfinite(d)) return DISP_E_TYPEMISMATCH;
        out = d;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT Variant::ToInt32(std::int32_t& out) const {
    if (const auto* v = Get<std::int32_t>()) { out = *v; return S_OK; }
    double d = 0.0;
    const HRESULT hr = ToDouble(d);
    if (FAILED(hr)) return hr;
    const double r = std::round(d);
    // Checked after rounding and before the cast, since casting a double outside the int32 range
    // is undefined. 2147483647.4 rounds down and passes, 2147483647.5 rounds up and fails.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) {
        return DISP_E_TYPEMISMATCH;
    }
    out = static_cast<std::int32_t>(r);
    return S_OK;
}

Guid NewGuid() {
    std::array<std::uint8_t, 16> b{};
    std::size_t got = 0;
    while (got < b.size()) {
        // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop
        // goes on from what it has got.
        const ssize_t n = ::getrandom(b.data() + got, b.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("NewGuid: no random source");
        }
        got += static_cast<std::size_t>(n);
    }
    // In text order b[6] is the high byte of data3 and b[8] is data4[0]; the other 122 bits stay
    // random.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return GuidFromBytes(b);
}

std::string GuidToString(const Guid& g) {
    return FormatGuid(g, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}");
}

std::string GuidToLowerString(const Guid& g) {
    return FormatGuid(g, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x");
}

std::optional<Guid> GuidFromString(std::string_view text) {
    // Braces are accepted as a pair only, and what is left must have exactly 36 characters.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> b{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]);
        // i + 1 stays inside the text: the groups between the hyphens have even lengths, so the
        // pairs never straddle a hyphen and the last one starts at 34.
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        b[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return GuidFromBytes(b);
}

}  // namespace korvan::win
