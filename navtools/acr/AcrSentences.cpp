/*
 * Turns the route totals and own-ship values into comma-separated text. A value that is absent,
 * stale or too large leaves its field empty but keeps its comma, so the fields after it hold their
 * place. Route values need both a route and monitoring switched on (WithRoute). Nothing is kept
 * between calls: a sentence depends on its arguments alone.
 */
#include "navtools/acr/AcrSentences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace korvan::navtools {
namespace {

constexpr std::string_view kModeLetters = "CEHMORTVX";
constexpr double kPnaxDaysLimit = 1000.0;
constexpr double kPkmeDaysLimit = 100.0;
constexpr double kHundredthMinutesPerDay = 144000.0;
constexpr long long kMillisecondsPerDay = 86400000;

bool WithRoute(const AcrRouteProgress& p) { return p.routePresent && p.routeMonitoringOn; }

std::string Fixed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Hours, minutes and seconds of a day fraction (milliseconds rounded, the rest cut).
struct Clock {
    int hours, minutes, seconds;
};
Clock ClockOf(double dayFraction)
{
    // Rounding to milliseconds first keeps a time stored a hair below a full second from being cut
    // to the second before.
    long long ms = std::llround(dayFraction * double(kMillisecondsPerDay));
    // A fraction just under 1 can round up to 86400000 ms; the limit then gives 23:59:59 instead
    // of hour 24.
    ms = std::clamp(ms, 0LL, kMillisecondsPerDay - 1);
    const long long s = ms / 1000;
    return {int(s / 3600), int(s / 60 % 60), int(s % 60)};
}

std::string HhNnSs(double dayFraction)
{
    const Clock c = ClockOf(dayFraction);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", c.hours, c.minutes, c.seconds);
    return text;
}

char PnaxModeLetter(const AcrOwnShipValues& own)
{
    const auto known = [](char c) { return c != 0 && kModeLetters.find(c) != std::string_view::npos; };
    // While track control is in use its letter decides alone: an unknown one gives V, not the
    // autopilot's letter.
    if (own.trackControlInUse) return known(own.trackControlModeLetter) ? own.trackControlModeLetter : 'V';
    if (own.autopilotStatusFresh && known(own.autopilotModeLetter)) return own.autopilotModeLetter;
    return 'V';
}

// "hhnnss,dd,mm,yyyy" of a day number since 30 December 1899.
std::string DateTimeFields(double nowDays)
{
    using namespace std::chrono;
    // Day 45000.5 splits into 45000, which is 15 March 2023, and 0.5, which is noon:
    // "120000,15,03,2023".
    const double whole = std::floor(nowDays);
    const year_month_day date{sys_days{year{1899} / December / 30} + days{static_cast<long>(whole)}};
    char text[40];
    std::snprintf(text, sizeof text, "%s,%02u,%02u,%04d", HhNnSs(nowDays - whole).c_str(), unsigned(date.day()),
                  unsigned(date.month()), int(date.year()));
    return text;
}

}  // namespace

std::string PnaxSentence(const AcrRouteProgress& p, const AcrOwnShipValues& own)
{
    const bool route = WithRoute(p);
    // The limit keeps the day count to three digits; from 1000 days on both time fields are empty.
    // 1.5 days give 120000 and 001.
    const bool days = route && p.timeToGoDays < kPnaxDaysLimit;
    const double wholeDays = std::floor(p.timeToGoDays);
    char dayField[16] = "";
    if (days) std::snprintf(dayField, sizeof dayField, "%03d", int(wholeDays));
    std::string s = "$PNAX," + own.ncsId.substr(0, 1) + ',' + PnaxModeLetter(own) + ',' + (route ? "A" : "V");
    s += ',' + (route ? Fixed("%.3f", p.totalNm) : "");
    s += ',' + (route ? Fixed("%.3f", p.remainingNm) : "");
    s += ',' + (days ? HhNnSs(p.timeToGoDays - wholeDays) : "");
    s += ',' + std::string(dayField);
    s += ',' + (own.windFresh ? Fixed("%.1f", own.windDirectionDeg) : "");
    s += ',' + (own.windFresh ? Fixed("%.1f", own.windSpeed) : "");
    return s;
}

std::string PkmeSentence(const AcrRouteProgress& p, const AcrOwnShipValues& own, double nowDays)
{
    const bool route = WithRoute(p);
    std::string s = "$PKME," + DateTimeFields(nowDays);
    s += ',' + (own.sogFresh ? Fixed("%.1f", own.sogKnots) : "");
    s += ',' + (own.stwValid ? Fixed("%.1f", own.stwKnots) : "");
    s += ',' + (route ? Fixed("%.3f", p.remainingNm) : "");
    s += ',' + (route ? Fixed("%.3f", p.totalNm) : "");
    // Minutes to go, cut to hundredths and not rounded: 0.0625 days * 144000 = 9000, sent as
    // 90.00.
    s += ',' + (route && p.timeToGoDays < kPkmeDaysLimit
                    ? Fixed("%.2f", std::floor(p.timeToGoDays * kHundredthMinutesPerDay) * 0.01)
                    : "");
    s += ',' + (own.headingValid ? Fixed("%.1f", own.headingDeg) : "");
    s += ',';
    return s;
}

std::string PfecSentence(const AcrRouteProgress& p)
{
    if (!WithRoute(p)) return "$PFEC,,N,,N,V";
    // The remaining distance begins at own ship, not on the route, so it can exceed the total:
    // 12.4 of 12.0 is sent as 12.000.
    const double remaining = p.remainingNm > p.totalNm ? p.totalNm : p.remainingNm;
    return "$PFEC," + Fixed("%.3f", p.totalNm) + ",N," + Fixed("%.3f", remaining) + ",N,A";
}

}  // namespace korvan::navtools
