/*
 * Works out distances, times and speeds for a stretch of a route from the values passed in,
 * without touching a window or shared state. Waypoints are zero-based indexes, and kCheckPointShip
 * stands for the ship's own position. StretchDistanceNm returns no value for a stretch that cannot
 * be measured, and the text functions show that as dashes.
 */
#include "mainwindow/routes/RouteCheckCalculator.h"

#include <cmath>
#include <cstdio>

#include "core/helpers/Formatting.h"

namespace korvan::mainwindow {

namespace {

constexpr double kStartDistanceNm = 0.05;
constexpr double kMinuteHours = 1.0 / 60.0;
constexpr double kSpeedTolerance = 0.1;   // knots: SOG and planned STG count as equal within it
constexpr double kStgCeiling = 50.0;      // knots
constexpr double kTtgCeilingHours = 2400.0;
constexpr double kQuartersPerDay = 96.0;
constexpr double kSlowestSpeed = 0.1;     // knots, in place of 0

// Entry i is the leg from waypoint i to i + 1, so 1 to 3 adds entries 1 and 2. Indexes outside the
// list are skipped and an empty range gives 0.
double SailedSum(const std::vector<double>& sailedNm, int first, int last)  // waypoints first..last-1
{
    double sum = 0;
    for (int i = std::max(first, 0); i < last && i < int(sailedNm.size()); ++i) sum += sailedNm[size_t(i)];
    return sum;
}

std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

std::string CheckPointName(int point)
{
    return point == kCheckPointShip ? "Ship" : "WP" + std::to_string(point + 1);
}

std::optional<double> StretchDistanceNm(const RouteCheckRoute& route, int from, int to)
{
    const int current = route.currentWaypoint;
    const bool fromShip = from == kCheckPointShip, toShip = to == kCheckPointShip;
    if (fromShip && toShip) return std::nullopt;
    if (fromShip) {
        if (to < current) return std::nullopt;
        return kStartDistanceNm + route.distanceToCurrentNm + SailedSum(route.sailedNm, current, to);
    }
    if (toShip) {
        // The ship is sailing towards the current waypoint, so a start at or beyond it is not
        // behind her. With legs of 4 and 6 nm up to that waypoint and 2 nm still to go, the result
        // is 0.05 + 10 - 2 = 8.05 nm.
        if (from >= current) return std::nullopt;
        // Up to the current waypoint, less what the ship still has to go to it.
        return kStartDistanceNm + SailedSum(route.sailedNm, from, current) - route.distanceToCurrentNm;
    }
    return kStartDistanceNm + SailedSum(route.sailedNm, from, to);
}

std::optional<double> HoursToPoint(const RouteCheckRoute& route, int point, double speedKnots)
{
    if (!route.monitored || point == kCheckPointShip || point < route.currentWaypoint || speedKnots <= 0)
        return std::nullopt;
    // After an advance the leg into the current waypoint is added as well. Without one, 2 nm to go
    // plus a 3 nm leg at 10 knots gives 0.5 hours.
    const int first = route.waypointAdvanced ? route.currentWaypoint - 1 : route.currentWaypoint;
    return (route.distanceToCurrentNm + SailedSum(route.monitoredSailedNm, first, point)) / speedKnots;
}

std::string StgText(std::optional<double> distanceNm, double periodHours)
{
    // The one-minute minimum also keeps the division below away from zero.
    if (!distanceNm || periodHours < kMinuteHours) return "---";
    const double stg = *distanceNm / periodHours;
    if (stg > kStgCeiling) return "> 50.0 kn";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f kn", stg);
    return text;
}

TtgTexts TtgPageTexts(std::optional<double> distanceNm, double periodHours, double plannedStgKnots, double sogKnots)
{
    TtgTexts texts;
    const double difference = sogKnots - plannedStgKnots;
    texts.label = sogKnots > plannedStgKnots ? "Min STG" : std::fabs(difference) >= kSpeedTolerance ? "Max STG" : "STG";
    texts.time = "---";
    if (!distanceNm || periodHours < kMinuteHours || std::fabs(difference) < kSpeedTolerance) return texts;
    // Solves for the hours at SOG, with the rest of the period at the planned speed, that cover
    // the distance exactly. For 100 nm in 10 hours, planned 8 and SOG 12: (100 - 80) / 4 = 5, and
    // 5 x 12 + 5 x 8 = 100.
    const double hours = (*distanceNm - plannedStgKnots * periodHours) / difference;
    // A negative result, where this SOG cannot make up the difference, also ends here.
    if (hours < kMinuteHours) return texts;
    texts.time = hours >= kTtgCeilingHours ? "> 100 days" : Trimmed(core::FormatTimeToGo(float(hours), 1.0f, false));
    return texts;
}

// Date-times count in days. 10:07 gives 10:15, and 10:00 moves on to 10:15 too; the small addition
// keeps a quarter stored a hair too low from staying put.
double QuarterHourForward(double dateTime) { return (std::floor(dateTime * kQuartersPerDay + 1e-9) + 1) / kQuartersPerDay; }

// The mirror case: 10:07 gives 10:00, and 10:00 gives 9:45.
double QuarterHourBack(double dateTime) { return (std::ceil(dateTime * kQuartersPerDay - 1e-9) - 1) / kQuartersPerDay; }

// 125 gives 12.5 knots. Zero is replaced because HoursToPoint has no answer for a speed of 0.
double CheckSpeedKnots(int tenths) { return tenths == 0 ? kSlowestSpeed : tenths / 10.0; }

}  // namespace korvan::mainwindow
