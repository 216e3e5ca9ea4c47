#pragma once
// Rhumb lines (loxodromes) on the WGS 84 ellipsoid. Distances are nautical miles, bearings
// radians clockwise from true north. Both functions return 0 on success and a non-zero value
// on failure (an input that is not a number, or a line that would run over a pole); on failure
// the outputs are left unchanged.

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

// The position reached from `start` along the rhumb line with that bearing and distance.
int RL_DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm);

// The rhumb-line distance and bearing (-pi..pi) from `from` to `to`, along the shorter way round
// in longitude. Either output may be null.
int RL_InvPosComputation(const GeoPoint& from, const GeoPoint& to, double* distanceNm, double* bearingRad);

}  // namespace ce::geo
