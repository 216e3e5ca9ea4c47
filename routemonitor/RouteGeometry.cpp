/*
 * Supplies the distances, angles and per-leg values that route monitoring works with, and prepares
 * a route's legs. Measure gives rhumb line values and serves AbaftBeam and PrepareRouteLegs. In
 * the per-waypoint getters a 0 stands for the route's default.
 */
#include "routemonitor/RouteGeometry.h"

#include <cmath>

#include "core/helpers/Geometry.h"

namespace korvan::routemonitor {

DistBrg Measure(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    DistBrg r;
    core::RhumbLineDistBrg(r.distanceNm, r.bearingDeg, from, to);
    return r;
}

// GeoPoint takes the longitude first.
ce::GeoPoint PositionOf(const core::WP_typ& wp) { return {wp.lon, wp.lat}; }

double Wrap360(double deg)
{
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

double Fold180(double deg)
{
    // Gives the size of an angle without its side: 350 becomes 10, and -190 becomes 170.
    const double a = std::fabs(std::fmod(deg, 360.0));
    return a > 180.0 ? 360.0 - a : a;
}

bool AbaftBeam(const ce::GeoPoint& own, const ce::GeoPoint& point, double courseDeg)
{
    const double b = Measure(own, point).bearingDeg;
    const double lo = Wrap360(courseDeg + 90.0);
    const double hi = Wrap360(courseDeg + 270.0);
    // For course 180 the sector runs from 270 through north to 90, so hi is below lo and either
    // side will do. A point exactly abeam does not count.
    return hi < lo ? (b > lo || b < hi) : (b > lo && b < hi);
}

double LegSpeedKnots(const core::R_typ& route, int i)
{
    // Speeds are in tenths of a knot: 235 is 23.5.
    const int tenths = route.waypoints[i].legSpeed != 0 ? route.waypoints[i].legSpeed : route.defaultSpeed;
    return tenths * 0.1;
}

int32_t XteLimitHundredths(const core::R_typ& route, int i)
{
    return route.waypoints[i].xtd != 0 ? route.waypoints[i].xtd : route.defaultXtd;
}

double TurnRadiusNm(const core::R_typ& route, int i)
{
    return (route.waypoints[i].turnRadius != 0 ? route.waypoints[i].turnRadius : route.defaultRadius) * 0.01;
}

double LegLengthNm(const core::WP_typ& wp) { return wp.turnArc + wp.legStraight; }

}  // namespace korvan::routemonitor

#include "core/route/RouteHelpers.h"

namespace korvan::routemonitor {

void PrepareRouteLegs(core::R_typ& route)
{
    constexpr uint8_t kGreatCircleLeg = 1;
    constexpr int32_t kLastStateOfARouteNotInUse = 1;
    const bool inUse = route.state > kLastStateOfARouteNotInUse;
    for (int i = 0; i < route.count; ++i) {
        core::WP_typ& wp = route.waypoints[i];
        const bool last = i + 1 >= route.count;
        DistBrg leg;
        if (!last) {
            const ce::GeoPoint from = PositionOf(wp), to = PositionOf(route.waypoints[i + 1]);
            // A great circle leg is measured as one only while the route is in use; otherwise it
            // gets rhumb line values.
            if (inUse && wp.legGeometry == kGreatCircleLeg) core::GeodesicDistBrg(leg.distanceNm, leg.bearingDeg, from, to);
            else leg = Measure(from, to);
        }
        wp.legDistance = leg.distanceNm;
        wp.legCourse = leg.bearingDeg;
        wp.turnStart = wp.turnEnd = wp.turnCentre = ce::GeoPoint{};
    }
    // ComputeRouteGeometry takes no argument, so the route is handed over through this pointer,
    // after the legs are filled in. The pointer stays set on return.
    core::ActiveRoute = &route;
    core::ComputeRouteGeometry();
}

}  // namespace korvan::routemonitor
