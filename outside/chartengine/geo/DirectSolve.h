#pragma once
// The direct problem in GeoPoint units, nautical miles and radians, for any GeographicLib
// solver with Direct(lat1, lon1, azimuth, metres, lat2, lon2); internal to the geodesy library.

#include <cmath>

#include "outside/chartengine/geo/Units.h"

namespace ce::geo::detail {

// 0, or -1 (out untouched) for an input or result that is not a number; a rhumb line past a
// pole has no longitude.
template <class Solver>
int solveDirect(const Solver& solver, const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm)
{
    if (!std::isfinite(bearingRad) || !std::isfinite(distanceNm)) return -1;
    double lat2 = 0, lon2 = 0;
    solver.Direct(nrm2deg(start.lat), nrm2deg(start.lon), rad2deg(bearingRad), distanceNm * kMetresPerNauticalMile,
                  lat2, lon2);
    if (!std::isfinite(lat2) || !std::isfinite(lon2)) return -1;
    out = toGeoPoint(lon2, lat2);
    return 0;
}

}  // namespace ce::geo::detail
