#pragma once
// Overlap tests on geographic rectangles, across the 180th meridian.
//
// A rectangle's longitudes run east from `west` to `east`, both included; west greater than east
// crosses 180 degrees. A rectangle whose longitude extent misses at most one unit of the full
// circle (the world rectangle 0x80000001 .. 0x7FFFFFFF, or west = east + 1) covers every
// longitude, the 180th meridian included. Latitudes run from `south` to `north`, both included;
// a rectangle with south > north is empty and overlaps nothing. Touching counts as overlapping.

#include <cstdint>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

class GeoCover;

// Units from west eastwards to east (0 .. 2^32 - 1).
constexpr uint32_t lonSpan(int32_t west, int32_t east) { return uint32_t(east) - uint32_t(west); }
constexpr bool coversAllLongitudes(const GeoRect& r) { return lonSpan(r.west, r.east) >= 0xFFFFFFFEu; }
constexpr bool crosses180(const GeoRect& r) { return r.west > r.east && !coversAllLongitudes(r); }

bool cross(const GeoRect& a, const GeoRect& b);
bool cross(const GeoPoint& p, const GeoRect& r);
bool cross(const GeoCover& a, const GeoRect& b);
bool cross(const GeoCover& a, const GeoCover& b);

// The smallest rectangle holding all points, treating each pair of consecutive points as the
// shorter way round in longitude between them (a chain across 180 degrees gives a rectangle
// across 180 degrees). A chain that runs all round the globe gives the world's longitudes.
// False (and `out` untouched) for an empty chain.
bool chainBounds(const GeoPoint* points, size_t count, GeoRect& out);

// The smallest longitude range (west, east) holding all the given ranges; the part of the
// circle left out is the largest gap between them. `allLongitudes` is set when no gap is left,
// and west, east are then the world's. False when `ranges` is empty.
struct LonRange {
    int32_t west;
    int32_t east;
};
bool coveringLonRange(const std::vector<LonRange>& ranges, LonRange& out, bool& allLongitudes);

}  // namespace ce::geo
