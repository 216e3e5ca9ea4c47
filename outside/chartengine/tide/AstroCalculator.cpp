/*
 * Finds when the sun rises and sets through an altitude limit, giving UTC calendar dates and
 * hours. CalculateRiseSet turns the stored date into an automation date, picks the solar transit
 * closest to it and tests there whether the sun crosses the limit at all. If it does, Crossing
 * steps out from the transit to either side and Store splits both moments into the record. All
 * times in between are fractional days in UTC. SetDateTime and SetPosition must both have
 * succeeded before a calculation.
 */
#include "outside/chartengine/tide/AstroCalculator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>

namespace ce::tide {

using namespace korvan::win;

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// Julian day of the automation date 0 (1899-12-30 00:00).
constexpr double kJulianDayOfOleZero = 2415018.5;

double Altitude(int32_t limit)
{
    // CalculateRiseSet has already refused limits outside 1..3, so the default branch serves
    // kUpperLimb.
    switch (limit) {
    case kNauticalTwilight: return -12.0;
    case kCivilTwilight: return -6.0;
    default: return -0.833;
    }
}

struct SunPlace {
    double declinationRad;
    double equationOfTimeMinutes;
};

// NOAA's solar position equations at an instant (automation date, UTC).
SunPlace SunAt(double oleDate)
{
    // Julian centuries from 2000-01-01 12:00: automation date 36526.5 gives t = 0, earlier dates a
    // negative t.
    const double t = (oleDate + kJulianDayOfOleZero - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + t * (36000.76983 + 0.0003032 * t), 360.0) * kRad;
    const double m = (357.52911 + t * (35999.05029 - 0.0001537 * t)) * kRad;
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = (125.04 - 1934.136 * t) * kRad;
    const double lambda = (l0 / kRad + centre - 0.00569 - 0.00478 * std::sin(omega)) * kRad;
    const double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = (meanObliquity + 0.00256 * std::cos(omega)) * kRad;
    const double y = std::pow(std::tan(obliquity / 2.0), 2);
    const double eot = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                       0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
    // The series yields the equation of time in radians; kRad turns it into degrees, and the earth
    // turns one degree in 4 minutes.
    return {std::asin(std::sin(obliquity) * std::sin(lambda)), 4.0 * eot / kRad};
}

// The sun's transit over the meridian on the solar day whose date starts at `midnight`.
double TransitOn(double midnight, double longitudeDeg)
{
    // Mean noon at Greenwich is minute 720, and each degree east brings it 4 minutes forward: 120
    // E gives 240, or 04:00 UTC. This first guess leaves out the equation of time, which the loop
    // then takes at the transit found so far.
    double transit = midnight + (720.0 - 4.0 * longitudeDeg) / 1440.0;
    for (int i = 0; i < 2; ++i) transit = midnight + (720.0 - 4.0 * longitudeDeg - SunAt(transit).equationOfTimeMinutes) / 1440.0;
    return transit;
}

// cos of the hour angle at which the sun stands at `altitudeDeg`.
double CosHourAngle(double latitudeDeg, double declinationRad, double altitudeDeg)
{
    const double phi = latitudeDeg * kRad;
    return (std::sin(altitudeDeg * kRad) - std::sin(phi) * std::sin(declinationRad)) /
           (std::cos(phi) * std::cos(declinationRad));
}

// Rise (sign -1) or set (+1) through the altitude, from the transit, refined twice with the
// sun's place at the moment found.
double Crossing(double transit, double latitudeDeg, double altitudeDeg, double sign)
{
    double moment = transit;
    for (int i = 0; i < 3; ++i) {
        const SunPlace sun = SunAt(moment);
        // The declination at the moment found differs from that at the transit, so near a polar
        // threshold the cosine can leave -1..1 although the caller's test passed; acos would then
        // give NaN.
        const double cosH = std::clamp(CosHourAngle(latitudeDeg, sun.declinationRad, altitudeDeg), -1.0, 1.0);
        const double shift = (SunAt(transit).equationOfTimeMinutes - sun.equationOfTimeMinutes) / 1440.0;
        // A full turn of 360 degrees is one day: cosH = 0 is 90 degrees, so 0.25 day or 6 hours
        // from the transit.
        moment = transit + shift + sign * std::acos(cosH) / kRad / 360.0;
    }
    return moment;
}

void Store(double oleDate, uint16_t& year, uint16_t& month, uint16_t& day, double& hours)
{
    using namespace std::chrono;
    const double midnight = std::floor(oleDate);
    // 25569 is the automation date of 1970-01-01, from which sys_days counts: 45658.25 is day
    // 20089, 2025-01-01, with 6.0 hours left over.
    const year_month_day ymd{sys_days{days{static_cast<int64_t>(midnight) - 25569}}};
    year = static_cast<uint16_t>(static_cast<int>(ymd.year()));
    month = static_cast<uint16_t>(static_cast<unsigned>(ymd.month()));
    day = static_cast<uint16_t>(static_cast<unsigned>(ymd.day()));
    hours = (oleDate - midnight) * 24.0;
}

}  // namespace

HRESULT AstroCalculator::SetDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay, int32_t, int32_t)
{
    return time_.setDateTime(year, month, day, hourOfDay);
}

HRESULT AstroCalculator::SetPosition(double latitudeDeg, double longitudeDeg)
{
    if (!std::isfinite(latitudeDeg) || !std::isfinite(longitudeDeg) || std::fabs(latitudeDeg) > 90.0) return E_INVALIDARG;
    latitudeDeg_ = latitudeDeg;
    // 370 becomes 10. Left as it is, it would put the transit a whole day early in TransitOn.
    longitudeDeg_ = std::remainder(longitudeDeg, 360.0);
    positionSet_ = true;
    return S_OK;
}

HRESULT AstroCalculator::SetInputTimeZone(int32_t zone) { return zone == kGmtTimeZone ? S_OK : E_INVALIDARG; }

HRESULT AstroCalculator::SetOutputTimeZone(int32_t zone) { return zone == kGmtTimeZone ? S_OK : E_INVALIDARG; }

HRESULT AstroCalculator::CalculateRiseSet(int32_t, int32_t limit, RiseSetRecord* record) const
{
    if (!record) return E_POINTER;
    if (limit < kNauticalTwilight || limit > kUpperLimb) return E_INVALIDARG;
    if (!time_.isSet() || !positionSet_) return E_UNEXPECTED;
    using namespace std::chrono;
    const sys_days date{year_month_day{std::chrono::year(time_.year()), std::chrono::month(unsigned(time_.month())),
                                       std::chrono::day(unsigned(time_.day()))}};
    const double asked = static_cast<double>(date.time_since_epoch().count() + 25569) + time_.hourOfDay() / 24.0;
    // The transit nearest the time asked for.
    double transit = TransitOn(std::floor(asked), longitudeDeg_);
    // At 120 E the transit is near 04:00 UTC. Asked for 20:00, that is 16 hours back, so the next
    // day's transit, 8 hours ahead, is taken instead.
    if (transit - asked > 0.5) transit = TransitOn(std::floor(asked) - 1.0, longitudeDeg_);
    else if (asked - transit > 0.5) transit = TransitOn(std::floor(asked) + 1.0, longitudeDeg_);

    // Zeroes the reserved fields as well, and the dates and hours that the two all-day statuses
    // leave unfilled.
    std::memset(record, 0, sizeof *record);
    const double altitude = Altitude(limit);
    const double cosH = CosHourAngle(latitudeDeg_, SunAt(transit).declinationRad, altitude);
    if (cosH > 1.0) {
        record->status = kRiseSetBelowAllDay;
    } else if (cosH < -1.0) {
        record->status = kRiseSetAboveAllDay;
    } else {
        record->status = kRiseSetNormal;
        Store(Crossing(transit, latitudeDeg_, altitude, -1.0), record->riseYear, record->riseMonth, record->riseDay,
              record->riseHours);
        Store(Crossing(transit, latitudeDeg_, altitude, +1.0), record->setYear, record->setMonth, record->setDay,
              record->setHours);
    }
    return S_OK;
}

}  // namespace ce::tide
