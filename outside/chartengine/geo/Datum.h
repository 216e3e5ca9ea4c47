#pragma once
// Geodetic datums: the names of datum numbers 1..131 and the corrections that take a position
// on a datum to WGS 84.
//
// Number 1 is WGS 72 (seven-parameter transformation), number 2 WGS 84 itself, and numbers
// 3..131 are local datums with a three-parameter geocentric translation to WGS 84 (from the
// EPSG dataset, see DatumTable.sql), in order of name.

#include <cstdint>

namespace ce::geo {

inline constexpr int kGeodeticDatumCount = 131;
inline constexpr int kDatumWGS72 = 1;
inline constexpr int kDatumWGS84 = 2;

// The datum's name; "" for a number outside 1..131.
const char* GetGeodeticDatumTypeName(int datum);

// Corrections in arc seconds that, added to a latitude and longitude (radians) on the datum,
// give the position on WGS 84: dLat north positive, dLon east positive. The height above the
// ellipsoid is taken as 0. Returns 0, or -1 for an unknown datum or an input that is not a
// number (outputs then untouched).
int CalcCorrections(int datum, double latRad, double lonRad, double& dLatSec, double& dLonSec);
int CalcCorrections_WGS72_WGS84(double latRad, double lonRad, double& dLatSec, double& dLonSec);

}  // namespace ce::geo
