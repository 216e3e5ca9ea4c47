#pragma once
// Lines and areas kept at the detail a display scale needs. Beside an object's full geometry the
// store keeps it thinned for the levels of kDetailLevels: a level serves the display scales from
// its `fromScale` down (1:fromScale and smaller). A level is Douglas-Peucker at half a pixel of
// 1:fromScale, each point measured from the line through its span's ends as the screen measures
// it (draw/ViewClip.h): what it drops lies within half a pixel of that line, and as the screen
// thins at half a pixel of a smaller scale, a coarser tolerance of the same thinning, it keeps the
// points of a level that it keeps of the full geometry. The geometry is thinned once. A pixel is
// taken at the projection's default density (kLevelPixelsPerMetre) and at the equator, where the
// Mercator plane's metre is the shortest on the ground: at any other latitude a pixel of the same
// display scale covers more of the plane, so the level stays within half a pixel there too.
//
// Only drawing reads the levels; everything else (picking, route and danger checks, reports)
// reads the full geometry.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/Attributes.h"

namespace ce::store {

struct DetailLevel {
    uint32_t level;      // 1 .. kDetailLevels.size(), as stored
    uint32_t fromScale;  // the largest display scale denominator it serves
};

// Each level serves four times the scale denominator of the one before: twice would draw a frame
// from a level closer to its scale, but the levels between cost the store and the import more
// (their rows and the edges of each, small objects' geometry being mostly their edges' frames)
// than they save the frames. Frames closer than 1:160 000 read the full geometry: a level for
// them seldom halves an object's points (of the NOAA cell, compiled for 1:80 000, a level of
// 1:10 000 would keep 65 of its 3,300 lines and areas, one of 1:40 000 some 970, saving a frame of
// 1:60 000 an eighth of its points), and looking for one costs each of their objects a search in
// the store, more than the points saved.
inline constexpr std::array<DetailLevel, 3> kDetailLevels{{
    {1, 160000}, {2, 640000}, {3, 2560000},
}};
// The mark, stored as a level of its own with no geometry, that an object's levels were made
// where none of them differs from its full geometry (an object with a row of any level has its
// levels made; one with the mark alone keeps its full geometry at every level).
inline constexpr uint32_t kLevelsMadeMark = 0;
inline constexpr int32_t kLevelPixelsPerMetre = 3953;

// The level a frame at 1:displayScale draws from: the coarsest that serves it; 0 (the full
// geometry) above the first level's scale or for 0 (no display scale).
uint32_t detailLevelFor(uint32_t displayScale);

// The half pixel of a level's scale, in units of the plane used for thinning (longitude units
// along both axes, the latitude as a Mercator northing).
double levelToleranceUnits(uint32_t fromScale);

struct ThinnedLevel {
    uint32_t level = 0;
    std::vector<uint8_t> metrics;  // packed metrics (PackedMetrics.h)
};
// The levels of an object's packed metrics (primitive 2 line or 3 area; none for the others or
// for metrics that cannot be read), each thinned from the full geometry: a level only where it
// holds at most half of the full geometry's points (a level that keeps more costs the store and
// the import more than it saves a frame) and fewer than the level given before it. A level's
// points are some of the points of each finer level, so a level left out is served by the
// coarsest finer one given, or by the full geometry.
std::vector<ThinnedLevel> thinnedLevels(int32_t primitive, std::span<const uint8_t> metrics);

// What decides whether a level leaves an object out.
struct LevelledObject {
    int32_t classCode = 0;
    int32_t primitive = 0;  // 2 line, 3 area; the levels leave out no other
    GeoRect bounds{};       // the object's rectangle
    bool named = false;     // it carries a name (OBJNAM), which the chart writes beside it
};
// The first level that leaves the object out, 0 when none does. A level leaves out what none of
// the pixels of its scale can show: a line or an area whose rectangle is narrower and lower than
// one pixel at the level's `fromScale` (at the equator, so at every latitude), of a class the
// chart draws as a plain fill or a plain line (land, coastline, shoreline constructions, inland
// waters, built-up areas). Such an object colours at most the pixels its rectangle touches, and
// those its neighbours' lines and fills colour as well. Kept at every level are the objects with
// a name (their text stands beside them), the dangers and the areas with a symbol or a pattern
// of their own (an obstruction, a wreck or a rock, however small, keeps its symbol), and the
// depth areas and contours, whose depths choose the safety contour a cell shows.
uint32_t firstLevelLeavingOut(const LevelledObject& object);
// Whether an object is of those the levels leave out (a plain line or area without a name) and
// its rectangle narrower and lower than `spanUnits` of the thinning plane (longitude units, both
// ways, measured as above): the levels' rule for a span of the caller's (a frame's own pixel, or
// part of it).
bool leftOutWithin(const LevelledObject& object, double spanUnits);
// Whether the attributes hold a name (OBJNAM).
bool carriesName(std::span<const AttributeValue> attributes);

}  // namespace ce::store
