#include "outside/chartengine/tide/AstroCalculator.h"

#include <gtest/gtest.h>

#include <libnova/julian_day.h>
#include <libnova/solar.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace ce::tide {
namespace {

using namespace korvan::win;

constexpr double kJulianDayOfOleZero = 2415018.5;

double OleDate(int y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    return static_cast<double>(sys_days{year_month_day{year(y), month(m), day(d)}}.time_since_epoch().count() + 25569);
}

double RiseOf(const RiseSetRecord& r) { return OleDate(r.riseYear, r.riseMonth, r.riseDay) + r.riseHours / 24.0; }
double SetOf(const RiseSetRecord& r) { return OleDate(r.setYear, r.setMonth, r.setDay) + r.setHours / 24.0; }

RiseSetRecord Ask(double lat, double lon, int y, int m, int d, int32_t limit)
{
    AstroCalculator calculator;
    EXPECT_EQ(calculator.SetInputTimeZone(kGmtTimeZone), S_OK);
    EXPECT_EQ(calculator.SetOutputTimeZone(kGmtTimeZone), S_OK);
    EXPECT_EQ(calculator.SetDateTime(y, m, d, 12.0, 0, 0), S_OK);
    EXPECT_EQ(calculator.SetPosition(lat, lon), S_OK);
    RiseSetRecord record{};
    EXPECT_EQ(calculator.CalculateRiseSet(0, limit, &record), S_OK);
    return record;
}

// libnova's rise or set nearest `near` (automation dates), over the days around it; none when
// libnova finds no rise or set on those days.
std::optional<double> NearestOfLibnova(double lat, double lon, double horizon, double near, bool rise)
{
    std::optional<double> best;
    ln_lnlat_posn observer{lon, lat};
    for (int offset = -1; offset <= 1; ++offset) {
        ln_rst_time rst{};
        if (ln_get_solar_rst_horizon(std::floor(near) + offset + kJulianDayOfOleZero, &observer, horizon, &rst) != 0)
            continue;
        const double t = (rise ? rst.rise : rst.set) - kJulianDayOfOleZero;
        if (!best || std::fabs(t - near) < std::fabs(*best - near)) best = t;
    }
    return best;
}

// An independent reference: the sun's place by the almanac's low-precision formulas (good to
// 0.01 degree), rise and set by iterating the hour angle to convergence from the transits of the
// days around `near`; the crossing nearest `near`.
double AlmanacCrossing(double lat, double lon, double altitude, double near, bool rise)
{
    constexpr double rad = std::numbers::pi / 180.0;
    double best = std::numeric_limits<double>::infinity();
    for (int day = -1; day <= 1; ++day) {
        double t = std::floor(near) + day + 0.5;
        for (int i = 0; i < 20; ++i) {
            const double n = t + kJulianDayOfOleZero - 2451545.0;
            const double l = std::fmod(280.460 + 0.9856474 * n, 360.0);
            const double g = (357.528 + 0.9856003 * n) * rad;
            const double lambda = (l + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * rad;
            const double epsilon = (23.439 - 0.0000004 * n) * rad;
            const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / rad;
            const double delta = std::asin(std::sin(epsilon) * std::sin(lambda));
            const double eotMinutes = 4.0 * std::remainder(l - alpha, 360.0);
            const double transit = std::floor(near) + day + (720.0 - 4.0 * lon - eotMinutes) / 1440.0;
            const double cosH = (std::sin(altitude * rad) - std::sin(lat * rad) * std::sin(delta)) /
                                (std::cos(lat * rad) * std::cos(delta));
            t = transit + (rise ? -1.0 : 1.0) * std::acos(std::clamp(cosH, -1.0, 1.0)) / rad / 360.0;
        }
        if (std::fabs(t - near) < std::fabs(best - near)) best = t;
    }
    return best;
}

struct Place {
    double lat, lon;
    int month;
    int32_t limit;
};

// Every position from 65 S to 65 N in steps of 5 degrees at six longitudes, on the 15th of each
// month of 2025, for the three limits.
template <typename Check>
int ForEveryPlace(Check check)
{
    int checked = 0;
    for (double lat = -65.0; lat <= 65.0; lat += 5.0)
        for (const double lon : {-150.0, -76.48, 0.0, 12.5, 120.0, 179.9})
            for (int month = 1; month <= 12; ++month)
                for (const int32_t limit : {kUpperLimb, kCivilTwilight, kNauticalTwilight})
                    checked += check(Place{lat, lon, month, limit}, Ask(lat, lon, 2025, month, 15, limit)) ? 1 : 0;
    return checked;
}

constexpr double kAltitude[] = {0.0, -12.0, -6.0, -0.833};  // by limit

TEST(AstroCalculatorTest, RiseAndSetAgreeWithTheAlmanacWithinAMinuteUpTo65Degrees)
{
    const int checked = ForEveryPlace([](const Place& p, const RiseSetRecord& ours) {
        if (ours.status != kRiseSetNormal) return false;
        EXPECT_NEAR(RiseOf(ours), AlmanacCrossing(p.lat, p.lon, kAltitude[p.limit], RiseOf(ours), true), 1.0 / 1440.0)
            << p.lat << " " << p.lon << " " << p.month << " " << p.limit;
        EXPECT_NEAR(SetOf(ours), AlmanacCrossing(p.lat, p.lon, kAltitude[p.limit], SetOf(ours), false), 1.0 / 1440.0)
            << p.lat << " " << p.lon << " " << p.month << " " << p.limit;
        return true;
    });
    EXPECT_GT(checked, 5000);
}

// libnova 0.16 places the sun's transit some 80 seconds early (its time difference to
// dynamical time for 2025 is 135 s where 69 s were observed): its rises and sets run 0.2 to 3
// minutes before ours and the almanac's, and its twilights beyond 50 degrees drift further. So
// sunrise and sunset are compared up to 65 degrees and the twilights up to 50, within 3.5
// minutes; a day on which libnova finds no event near ours (a polar threshold) is left out.
TEST(AstroCalculatorTest, RiseAndSetAgreeWithLibnovaWithinItsOwnError)
{
    const int checked = ForEveryPlace([](const Place& p, const RiseSetRecord& ours) {
        if (ours.status != kRiseSetNormal || (p.limit != kUpperLimb && std::fabs(p.lat) > 50.0)) return false;
        for (const bool rise : {true, false}) {
            const double t = rise ? RiseOf(ours) : SetOf(ours);
            const std::optional<double> theirs = NearestOfLibnova(p.lat, p.lon, kAltitude[p.limit], t, rise);
            if (!theirs || std::fabs(*theirs - t) > 1.0 / 24.0) continue;
            EXPECT_NEAR(t, *theirs, 3.5 / 1440.0) << p.lat << " " << p.lon << " " << p.month << " " << p.limit;
        }
        return true;
    });
    EXPECT_GT(checked, 4000);
}

TEST(AstroCalculatorTest, TheDayAnsweredIsTheSolarDayNearestTheTimeAsked)
{
    // 12:00 UTC at 120 E: local noon is 04:00 UTC, rise the evening before in UTC.
    const RiseSetRecord east = Ask(0.0, 120.0, 2025, 3, 20, kUpperLimb);
    EXPECT_LT(RiseOf(east), OleDate(2025, 3, 20));
    EXPECT_LT(std::fabs(0.5 * (RiseOf(east) + SetOf(east)) - (OleDate(2025, 3, 20) + 4.0 / 24.0)), 0.02);
    const RiseSetRecord west = Ask(0.0, -150.0, 2025, 3, 20, kUpperLimb);
    EXPECT_GT(SetOf(west), OleDate(2025, 3, 21));
}

TEST(AstroCalculatorTest, PolarDaysAndNightsAreReportedWithoutRiseOrSet)
{
    for (const int32_t limit : {kUpperLimb, kCivilTwilight, kNauticalTwilight}) {
        EXPECT_EQ(Ask(89.0, 10.0, 2025, 6, 21, limit).status, kRiseSetAboveAllDay);
        const RiseSetRecord night = Ask(89.0, 10.0, 2025, 12, 21, limit);
        EXPECT_EQ(night.status, kRiseSetBelowAllDay);
        EXPECT_EQ(night.riseYear, 0);
        EXPECT_EQ(Ask(-90.0, 0.0, 2025, 12, 21, limit).status, kRiseSetAboveAllDay);
    }
    // Where the sun only just dips below: the upper limb sets, nautical dusk never comes.
    EXPECT_EQ(Ask(64.0, 0.0, 2025, 6, 21, kUpperLimb).status, kRiseSetNormal);
    EXPECT_EQ(Ask(64.0, 0.0, 2025, 6, 21, kNauticalTwilight).status, kRiseSetAboveAllDay);
    EXPECT_EQ(Ask(66.0, 0.0, 2025, 6, 21, kUpperLimb).status, kRiseSetAboveAllDay);  // refraction keeps it up
}

TEST(AstroCalculatorTest, RefusesWhatItCannotAnswer)
{
    AstroCalculator calculator;
    RiseSetRecord record{};
    EXPECT_EQ(calculator.CalculateRiseSet(0, kUpperLimb, &record), E_UNEXPECTED);
    EXPECT_EQ(calculator.SetDateTime(2025, 2, 30, 12.0, 0, 0), E_INVALIDARG);
    EXPECT_EQ(calculator.SetDateTime(2025, 2, 3, 24.5, 0, 0), E_INVALIDARG);
    EXPECT_EQ(calculator.SetPosition(90.5, 0.0), E_INVALIDARG);
    EXPECT_EQ(calculator.SetPosition(std::nan(""), 0.0), E_INVALIDARG);
    EXPECT_EQ(calculator.SetInputTimeZone(0), E_INVALIDARG);
    EXPECT_EQ(calculator.SetDateTime(2025, 2, 3, 12.0, 0, 0), S_OK);
    EXPECT_EQ(calculator.CalculateRiseSet(0, kUpperLimb, &record), E_UNEXPECTED);
    EXPECT_EQ(calculator.SetPosition(50.0, 370.0), S_OK);
    EXPECT_EQ(calculator.CalculateRiseSet(0, kUpperLimb, nullptr), E_POINTER);
    EXPECT_EQ(calculator.CalculateRiseSet(0, 4, &record), E_INVALIDARG);
    EXPECT_EQ(calculator.CalculateRiseSet(0, kUpperLimb, &record), S_OK);
}

}  // namespace
}  // namespace ce::tide
