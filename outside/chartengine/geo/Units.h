#pragma once
// Conversions between degrees, radians and the normalised units of GeoPoint
// (2^32 units = 360 degrees = 2 pi radians).
//
// Wrap rules:
//   - deg2nrm and rad2nrm wrap any angle round the circle into the signed 32-bit range, so
//     180 degrees and -180 degrees both give 0x80000000 and 370 degrees gives 10 degrees. They
//     suit longitudes; a latitude within -90..90 degrees converts exactly the same way.
//   - latDeg2nrm and latRad2nrm clamp a latitude to -90..90 degrees (-0x40000000 ..
//     0x40000000) before converting; they never wrap.
//   - A value that is not a number (NaN or infinite) converts to 0.
//   - Conversions to units round to the nearest unit, halves away from zero.
//   - nrm2deg and nrm2rad return -180..180 degrees (-pi..pi), 0x80000000 giving -180.

#include <cstdint>
#include <numbers>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

inline constexpr double kUnitsPerTurn = 4294967296.0;  // 2^32
inline constexpr double kUnitsPerDegree = kUnitsPerTurn / 360.0;
inline constexpr double kUnitsPerRadian = kUnitsPerTurn / (2.0 * std::numbers::pi);
inline constexpr double kMetresPerNauticalMile = 1852.0;

constexpr double deg2rad(double deg) { return deg * (std::numbers::pi / 180.0); }
constexpr double rad2deg(double rad) { return rad * (180.0 / std::numbers::pi); }

constexpr double nrm2deg(int32_t units) { return units / kUnitsPerDegree; }
constexpr double nrm2rad(int32_t units) { return units / kUnitsPerRadian; }

int32_t deg2nrm(double deg);
int32_t rad2nrm(double rad);
int32_t latDeg2nrm(double latDeg);
int32_t latRad2nrm(double latRad);

// A GeoPoint from degrees: the longitude wraps, the latitude is clamped.
GeoPoint toGeoPoint(double lonDeg, double latDeg);

// x rounded to the given number of decimals (halves away from zero); negative decimals
// round to tens, hundreds, ...
double round(double x, int decimals);

}  // namespace ce::geo
