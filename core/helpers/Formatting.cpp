/*
 * Builds display and sentence strings by splitting a number into whole fields first and then
 * printing them through FormatText. FormatDistance and WinsockErrorText put their result in the
 * shared ScratchText, while the other functions return strings of their own. FormatTimeToGo and
 * FormatTimeToGoClock share the split made by SplitTimeToGo and differ in layout. SentenceSafeText
 * and TextBeforeBracket walk UTF-8 with NextCodePoint, which moves the index on by at least one
 * byte per call, so their loops end.
 */
#include "core/helpers/Formatting.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "outside/chartengine/geo/Units.h"

namespace korvan::core {

std::string ScratchText;

// Runs vsnprintf twice: the first pass writes nothing and returns the length, the second fills a
// string of exactly that size, so no text is cut off.
std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first pass uses up args, so the second needs its own copy, taken before that pass.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative count is a formatting error and gives an empty string, as does a count of 0.
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    // The extra 1 is room for the terminating zero, which lands on the string's own terminator.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

std::string FormatLatLon(int32_t value, bool isLongitude) {
    int64_t v = value;  // the most negative value has no 32-bit negation
    char letter = isLongitude ? 'E' : 'N';
    if (v < 0) {
        v = -v;
        letter = isLongitude ? 'W' : 'S';
    }
    const int64_t degrees = v / kLatLonUnitsPerDegree;
    const int64_t rest = v % kLatLonUnitsPerDegree;
    // One minute is 10000 units. For 6305678 the degrees are 10 and the rest 305678, so the
    // minutes are 30, and 5678 / 10 gives 567 thousandths: 010° 30.567' E.
    const int minutes = int(rest / 10000);
    const int thousandths = int(rest % 10000 / 10);
    return FormatText(isLongitude ? "%03d\u00B0 %02d.%03d' %c" : " %02d\u00B0 %02d.%03d' %c", int(degrees), minutes,
                      thousandths, letter);
}

namespace {

// Whole degrees and minutes of an absolute angle, the minutes as the three-decimal field shows
// them: minutes that would print as 60.000 carry into the degrees (a field never reads 5960.000).
struct DegreesMinutes {
    int degrees;
    double minutes;
};

DegreesMinutes SplitForSentence(double absDeg) {
    DegreesMinutes out{int(std::floor(absDeg)), 0.0};
    out.minutes = (absDeg - out.degrees) * 60.0;
    char field[32];
    // The test prints with the same %06.3f as FormatNmeaLatLon, so both round alike. 59.999995
    // degrees leaves 59.9997 minutes, which prints as 60.000 and becomes 60 degrees and 0 minutes.
    std::snprintf(field, sizeof field, "%06.3f", out.minutes);
    if (std::strcmp(field, "60.000") == 0) out = {out.degrees + 1, 0.0};
    return out;
}

}  // namespace

std::string FormatNmeaLatLon(const int32_t& lonUnits, const int32_t& latUnits) {
    // The split works on magnitudes, because floor would take a negative angle to the next lower
    // degree. The hemisphere letter comes from the sign of the units, so 0 reads N and E.
    const DegreesMinutes lat = SplitForSentence(std::fabs(ce::geo::nrm2deg(latUnits)));
    const DegreesMinutes lon = SplitForSentence(std::fabs(ce::geo::nrm2deg(lonUnits)));
    return FormatText("%02d%06.3f,%c,%03d%06.3f,%c", lat.degrees, lat.minutes, latUnits < 0 ? 'S' : 'N', lon.degrees,
                      lon.minutes, lonUnits < 0 ? 'W' : 'E');
}

namespace {

// The split of a time to go; valid is false when there is no time (speed not above 0).
struct TimeToGo {
    bool valid = false;
    float hours = 0;
    int d = 0, h = 0, m = 0, s = 0;
};

// Longer than any voyage, short enough for whole seconds in 32 bits.
constexpr float kMaxHoursToGo = 500000.0f;

TimeToGo SplitTimeToGo(float distanceNm, float speedKnots) {
    TimeToGo t;
    // Written as a negation so that a NaN speed is refused along with zero and negative ones.
    if (!(speedKnots > 0)) return t;
    float hours = distanceNm / speedKnots;
    if (std::isnan(hours)) return t;
    // The limits also catch infinite quotients, which have no int value. At 500000 hours the
    // seconds come to 1800000000, still below the 32-bit maximum.
    if (hours > kMaxHoursToGo) hours = kMaxHoursToGo;
    if (hours < -kMaxHoursToGo) hours = -kMaxHoursToGo;
    t.valid = true;
    t.hours = hours;
    t.h = int(hours);
    // Whole minutes of the full time less those in the hours: 1.5 hours gives 90 - 60 = 30.
    t.m = int(hours * 60.0f) - 60 * t.h;
    t.s = int(hours * 3600.0f - 3600.0f * t.h - 60.0f * t.m);
    // Subtracting 1 keeps the hours in 1..24 once days are counted: 24 hours stay 0 d 24, 25 hours
    // become 1 d 1, and 48 hours become 1 d 24.
    t.d = t.h > 24 ? (t.h - 1) / 24 : 0;
    t.h -= 24 * t.d;
    return t;
}

constexpr const char* kNoTimeToGo = ".............. ";

}  // namespace

// A time of exactly one hour is shown as hours ("1 hr 00 min"): the minutes branch would show
// "0 min 00 s" with the hour already counted.
std::string FormatTimeToGo(float distanceNm, float speedKnots, bool shortForm) {
    const TimeToGo t = SplitTimeToGo(distanceNm, speedKnots);
    if (!t.valid) return kNoTimeToGo;
    if (t.hours >= 1 && t.d > 0)
        return shortForm ? FormatText("%d d %d hr", t.d, t.h) : FormatText("%d d %d hr %02d mi", t.d, t.h, t.m);
    if (t.hours >= 1) return FormatText("%d hr %02d min", t.h, t.m);
    return FormatText("%d min %02d s", t.m, t.s);
}

std::string FormatTimeToGoClock(float distanceNm, float speedKnots) {
    const TimeToGo t = SplitTimeToGo(distanceNm, speedKnots);
    if (!t.valid) return kNoTimeToGo;
    if (t.hours >= 1 && t.d > 0) return FormatText("%dd %02d:%02d ", t.d, t.h, t.m);
    if (t.hours >= 1) return FormatText("%02d:%02d:%02d ", t.h, t.m, t.s);
    return FormatText("00:%02d:%02d ", t.m, t.s);
}

bool FormatDistance(bool forceMetric, bool& isKm, double distanceNm) {
    // Negative distances and those below 0.1 NM fall through to the metric branch even when metric
    // is not forced.
    if (!forceMetric && distanceNm >= 0.1) {
        const char* format = distanceNm > 240 ? "%0.f" : (distanceNm > 24 ? "%0.1f" : "%0.2f");
        ScratchText = FormatText(format, distanceNm);
        return false;
    }
    const double metres = distanceNm * 1852.0;
    // These limits are in metres but pick decimals for the kilometre text, with the same steps at
    // 24 and 240 as for miles. A forced 2 NM is 3704 m and reads 3.70 with isKm set, while 0.05 NM
    // is 92.6 m and reads 93 with isKm cleared.
    const char* format = metres > 240000 ? "%.f" : (metres > 24000 ? "%.1f" : "%.2f");
    isKm = metres > 2400;
    ScratchText = FormatText(isKm ? format : "%.f", isKm ? metres * 0.001 : metres);
    return true;
}

namespace {

struct WinsockText {
    int code;
    const char* text;
};

// The size must match the number of rows. A larger size would compile and add rows with code 0 and
// a null text, which WinsockErrorText would then append for code 0.
constexpr std::array<WinsockText, 42> kWinsockTexts{{
    {10004, "Interrupted function call."},
    {10013, "Permissin denied"},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Resource temporarily unavailable."},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on non-socket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable. "},
    {10052, "Network dropped connection on reset."},
    {10053, "Host software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send after socket shutdown."},
    {10060, "Connection timed out. "},
    {10061, "Connection refused."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10067, "Too many processes."},
    {10091, "Network subsystem is unavailable."},
    {10092, "WINSOCK.DLL version out of range."},
    {10093, "Successful WSAStartup not yet performed."},
    {10094, "Graceful shutdown in progress. "},
    {11001, "Host not found."},
    {11002, "Non-authoritative host not found."},
    {11003, "This is a non-recoverable error."},
    {11004, "Valid name, no data record of requested type."},
}};

}  // namespace

const std::string& WinsockErrorText(int code) {
    for (const WinsockText& row : kWinsockTexts) {
        if (row.code == code) {
            ScratchText = FormatText("#%d ", code) + row.text;
            return ScratchText;
        }
    }
    ScratchText = FormatText("Error #: %d", code);
    return ScratchText;
}

std::string SystemErrorText(const unsigned& code) {
    std::string text = std::system_category().message(int(code));
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // It turns the library's numbered placeholder into the plain word.
    if (text.empty() || text.rfind("Unknown error", 0) == 0) return "Unknown";
    std::erase(text, '\n');
    return text;
}

namespace {

// One code point of UTF-8 at `i` (moved past it); U+FFFD for a malformed byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte tell how many continuation bytes follow; -1 marks a byte
    // that cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The last continuation byte must lie inside the text, so a sequence cut off at the end is
    // refused before anything past the end is read.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For Å, the bytes C3 85, it leaves 3, and
    // 3 << 6 | 5 is U+00C5.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Just the first byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace

std::string SentenceSafeText(std::string_view text) {
    std::string out;
    // Each character yields one output byte, so the input's byte count is the upper limit.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        char32_t r = c;
        switch (c) {
            case U'!': case U'$': case U'*': case U',': case U'\\': case U'^': case U'~': r = U'-'; break;
            case U'\u00C5': r = U'A'; break;
            case U'\u00C6': r = U'E'; break;
            case U'\u00D8': r = U'O'; break;
            case U'\u00E5': r = U'a'; break;
            case U'\u00E6': r = U'e'; break;
            case U'\u00F8': r = U'o'; break;
            default: break;
        }
        // The output is plain ASCII: a multi-byte character without a replacement above, or a
        // malformed byte, becomes a single '-'.
        out.push_back(r < U' ' || r > U'}' ? '-' : char(r));
    }
    return out;
}

std::string TextBeforeBracket(std::string_view text) {
    const size_t bracket = text.find('[');
    if (bracket == std::string_view::npos) return std::string(text);
    // Count characters, not bytes, before the bracket.
    size_t chars = 0, lastStart = 0;
    for (size_t i = 0; i < bracket;) {
        // Remembers where the character before the bracket begins, so that the cut drops it whole
        // even when it has several bytes.
        lastStart = i;
        NextCodePoint(text, i);
        ++chars;
    }
    // chars + 1 is the bracket's position counted from 1. "A[1]" has it second and stays whole,
    // while "AB[1]" has it third and gives "A".
    if (chars + 1 < 3) return std::string(text);
    return std::string(text.substr(0, lastStart));
}

double ShownBearingDeg(double deg)
{
    // fmod would turn an infinity into NaN, so values that are not finite go back unchanged.
    if (!std::isfinite(deg)) return deg;
    double shown = std::fmod(deg, 360.0);
    // fmod keeps the sign of its first argument, so -10 stays -10 and becomes 350 here.
    if (shown < 0) shown += 360.0;
    // The one decimal is printed as printf rounds it; only what would print as 360.0 wraps.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", shown);
    return std::strcmp(text, "360.0") == 0 ? 0.0 : shown;
}

}  // namespace korvan::core
