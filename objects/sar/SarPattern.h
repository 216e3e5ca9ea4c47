#pragma once
// Search-and-rescue patterns laid out from a start point: the sector search, the expanding
// square and the parallel (creeping line) search, as the list of turning points a route or a
// line is made of. The "QRS" grids have no points of their own (they are drawn as grids).
//
// Legs run along geodesics of the ellipsoid; courses are true degrees, distances tenths of a
// nautical mile, as the pattern window's up-downs hold them.

#include <array>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

enum class SarType { Sector = 0, ExtendedSquare = 1, Parallel = 2, Qrs = 3 };

struct SarSettings {
    SarType type = SarType::Sector;
    int startCourseDeg = 0;     // 0..350, the course of the first leg (Parallel: the search axis)
    int distanceTenthsNm = 5;   // 1..100: the leg (Sector, square) or the track spacing (Parallel)
    int iterations = 2;         // 1..100: squares turned, or crossings of the field
    int widthTenthsNm = 10;     // 1..110: the field width of the parallel search
};

// The number of legs of a pattern: Sector 7 per figure, at most two figures (14); square 4 per
// iteration; Parallel 2 per crossing plus the half-width leg to the first track. 0 for QRS.
int SarLegCount(const SarSettings& settings);

// The turning points of the pattern from `start`, the start first (legs + 1 points):
// - Sector: three triangles meeting at the start, their outer corners D from it, each leg turned
//   120 degrees to starboard; a second figure turned 30 degrees when iterations >= 2. Ends at the
//   start.
// - Expanding square: legs D, D, 2D, 2D, 3D, ... each turned 90 degrees to starboard.
// - Parallel: half the width to port of the axis, then D along the axis, then the full width to
//   starboard, D along the axis, the width back to port, ...
// Empty for QRS.
std::vector<ce::GeoPoint> BuildSarPattern(const SarSettings& settings, const ce::GeoPoint& start);

}  // namespace korvan::objects
