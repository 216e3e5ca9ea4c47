#pragma once
// Geodesics on the WGS 84 ellipsoid: the direct and inverse problems and the track between
// two positions. Distances are nautical miles (1852 m); bearings are radians clockwise from
// true north. "Great circle" in the callers' words means this shortest path on the ellipsoid.
//
// Every function returns 0 on success and a non-zero value on failure (an unknown mode or an
// input that is not a number); on failure the outputs are left unchanged.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

class TGeoPolygone;

// The earth models a mode may name. Only the ellipsoid is offered.
inline constexpr int kModeEllipsoid = 0;

// The position reached from `start` along the geodesic with the initial bearing and distance.
// A negative distance goes backwards. The result's longitude wraps, its latitude stays within
// the poles.
int DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm,
                      int mode = kModeEllipsoid);
int DirPosComputation_f(const GeoPoint& start, GeoPoint& out, float bearingRad, float distanceNm,
                        int mode = kModeEllipsoid);

// The geodesic distance and initial bearing (-pi..pi) from `from` to `to`. Either output may
// be null. Equal positions give distance 0 and bearing 0.
int InvPosComputation(const GeoPoint& from, const GeoPoint& to, double* distanceNm, double* bearingRad,
                      int mode = kModeEllipsoid);
int InvPosComputation_f(const GeoPoint& from, const GeoPoint& to, float* distanceNm, float* bearingRad,
                        int mode = kModeEllipsoid);

// The points of the geodesic from `from` to `to`, both included, equally spaced and no two more
// than `stepNm` apart: n segments with n the smallest count whose length does not exceed the
// step (a relative slack of 1e-6 absorbs a step computed in single precision as d / n).
// `out` is cleared first. Fails (with `out` empty) for a step that is not positive and finite,
// or for a step that would need more than kMaxOrtodromiaSegments segments.
inline constexpr int64_t kMaxOrtodromiaSegments = 1'000'000;
int getOrtodromia(const GeoPoint& from, const GeoPoint& to, double stepNm, TGeoPolygone& out);

}  // namespace ce::geo
