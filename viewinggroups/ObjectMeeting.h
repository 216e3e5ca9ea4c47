#pragma once
// Where chart objects meet a check outline (the zone round own ship or a route leg's corridor):
// the winding test of a position against a ring of positions, the meeting position of a leg and
// an object, and whether a data set carries one of the two flags of a superseded or outdated
// cell. No state is kept between calls; every function may run on any thread.

#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {
class ChartObject;
class DataSet;
}

namespace korvan::viewinggroups {

// A chart object's geometry as point lists: a line's points in the order of its edges; an
// area's parts, each a list of rings closed by repeating their first point.
using GeoPolyline = std::vector<ce::GeoPoint>;
using AreaPart = std::vector<GeoPolyline>;
using AreaRings = std::vector<AreaPart>;

// The conversions of a chart object's geometry, each for one geometry kind: false (and, but for
// the position, an empty output) when the geometry cannot be read, is of another kind or has
// nothing to give. An area ring of fewer than 3 points is dropped, a part without rings too.
bool GetObjectPosition(const ce::ChartObject* object, ce::GeoPoint& out);
bool GetObjectSoundings(const ce::ChartObject* object, std::vector<ce::GeoPoint3D>& out);
bool GetObjectPolyline(const ce::ChartObject* object, GeoPolyline& out);
bool GetObjectAreaRings(const ce::ChartObject* object, AreaRings& out);

// Results of RingWindingTest besides "inside" (any other non-zero value: twice the winding sum).
inline constexpr int32_t kRingOutside = 0;
inline constexpr int32_t kRingOnVertex = 1;
inline constexpr int32_t kRingOnEdge = 2;

// The winding test of the position against the ring (closed implicitly when the last point does
// not repeat the first); longitudes are taken relative to the position, so rings across the
// 180th meridian work. kRingOutside for fewer than 1 point.
int32_t RingWindingTest(const ce::GeoPoint& p, std::span<const ce::GeoPoint> ring);

// True when the position lies inside the ring or on its boundary; false for fewer than 3 points.
bool PointInGeoRing(const ce::GeoPoint& p, std::span<const ce::GeoPoint> ring);

// False only when the outline (the zone or check piece, at least 2 points, not closed
// implicitly) lies inside the object's area: every part of the area holds an outline point and
// no edge of the part crosses the outline. An object that is not an area, or cannot be read,
// meets the zone (it stays in the danger list).
bool ObjectMeetsZone(std::span<const ce::GeoPoint> outline, const ce::ChartObject* object);

// The position where the outline (at least 2 points) meets the object: a point object's own
// position; otherwise the one hit, or the mean of all hits, among the object's points inside the
// outline, the outline's points inside an area, and the crossings of their segments. Soundings
// deeper than depthLimitMetres do not count. False when they do not meet; `out` is then left.
bool IntersectRouteLegWithObject(std::span<const ce::GeoPoint> outline, const ce::ChartObject* object,
                                 double depthLimitMetres, ce::GeoPoint& out);

// True when the data set is marked as superseded (property 257, bit value 2) or as outdated
// (property 261 other than -1); only 32-bit integer values count.
bool IsObjectFlagged(const ce::DataSet* dataSet);

}  // namespace korvan::viewinggroups
