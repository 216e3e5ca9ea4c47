#include "apps/scrindel/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace korvan::scrindel {
namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;

DateTime FromUnixMs(long long ms) { return kUnixEpochDays + static_cast<double>(ms) / kMsPerDay; }

long long UnixMsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

DateTime UtcNow() { return FromUnixMs(UnixMsNow()); }

DateTime LocalNow() {
    const long long ms = UnixMsNow();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    ::localtime_r(&secs, &local);
    return FromUnixMs(ms + static_cast<long long>(local.tm_gmtoff) * 1000);
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms, DateTime& out) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || ms < 0 || ms > 999)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
    const long long msOfDay = ((hour * 60LL + minute) * 60 + second) * 1000 + ms;
    out = kUnixEpochDays + static_cast<double>(DaysFromCivil(year, month, day)) + static_cast<double>(msOfDay) / kMsPerDay;
    return true;
}

DateTimeParts DecodeDateTime(DateTime t) {
    long long totalMs = std::llround(t * kMsPerDay);
    long long days = totalMs / 86400000;
    long long msOfDay = totalMs % 86400000;
    if (msOfDay < 0) {
        msOfDay += 86400000;
        --days;
    }
    // civil from days since 1970
    long long z = days - static_cast<long long>(kUnixEpochDays) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DateTimeParts p;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (p.month <= 2));
    p.hour = static_cast<int>(msOfDay / 3600000);
    p.minute = static_cast<int>(msOfDay / 60000 % 60);
    p.second = static_cast<int>(msOfDay / 1000 % 60);
    p.ms = static_cast<int>(msOfDay % 1000);
    // 1899-12-30 was a Saturday.
    p.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);
    return p;
}

std::string FormatRfcDate(DateTime t) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DateTimeParts p = DecodeDateTime(t);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d", kDays[p.dayOfWeek], p.day,
                  kMonths[p.month - 1], p.year, p.hour, p.minute, p.second);
    return text;
}

std::uint16_t MillisecondsOf(DateTime t) { return static_cast<std::uint16_t>(DecodeDateTime(t).ms); }

}  // namespace korvan::scrindel
