#pragma once
// The small geometry of route monitoring: rhumb-line distance and bearing from own ship, the
// abaft-the-beam test and angle folding. Degrees and nautical miles.

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routemonitor {

struct DistBrg {
    double distanceNm = 0.0;
    double bearingDeg = 0.0;  // 0..360
};

DistBrg Measure(const ce::GeoPoint& from, const ce::GeoPoint& to);
ce::GeoPoint PositionOf(const core::WP_typ& wp);
// Into 0 <= a < 360.
double Wrap360(double deg);
// |a| folded into 0..180.
double Fold180(double deg);
// `point` lies abaft the beam of a ship at `own` on course `courseDeg`: the bearing to it lies
// strictly between course + 90 and course + 270.
bool AbaftBeam(const ce::GeoPoint& own, const ce::GeoPoint& point, double courseDeg);

// The leg values of waypoint i with the route defaults in place of 0.
double LegSpeedKnots(const core::R_typ& route, int i);       // 0 when neither is set
int32_t XteLimitHundredths(const core::R_typ& route, int i);
double TurnRadiusNm(const core::R_typ& route, int i);
double LegLengthNm(const core::WP_typ& wp);                  // arc + straight

}  // namespace korvan::routemonitor

namespace korvan::routemonitor {

// The derived values of a route read from a file: distance and course of every leg, along the
// rhumb line, or along the geodesic for a great-circle leg of a route in use (state above 1),
// then the turn points, the turn-problem flag and the straight and arc lengths as the route
// editor computes them. The route becomes ActiveRoute.
void PrepareRouteLegs(core::R_typ& route);

}  // namespace korvan::routemonitor
