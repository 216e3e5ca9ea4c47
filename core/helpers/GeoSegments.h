#pragma once
// Tests on geographic segments for the object store, the chart overlay, the manual chart
// update editor and route monitoring: where two segments meet, whether they cross, whether a
// segment crosses a rectangle or the rim of a circle, where a segment meets the edges of a
// quadrilateral, and the walk along a rhumb-line leg in 20 NM pieces.
//
// The crossing tests work on (longitude, latitude) in radians as plane coordinates. Before a
// test, the four points involved are shifted together when some but not all longitudes are
// east (1 radian east, wrapped into -pi..pi), which keeps segments near the 180th meridian
// together. Distances are rhumb-line nautical miles; bearings radians.

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// The caller-owned memory of NearestLegPiece; a zeroed record holds no piece.
struct LegPieceCache {
    ce::GeoPoint legStart{};
    ce::GeoPoint legEnd{};
    ce::GeoPoint pieceStart{};
    ce::GeoPoint pieceEnd{};
};

// The length of one piece of a leg walk.
inline constexpr double kLegPieceNm = 20.0;

// The antimeridian shift of four radian points; true when it was applied.
bool ShiftAcrossAntimeridian(PlanePoint* const points[4]);

// Segment 1 against segment 2, coded as IntersectSegments. The crossing of the two lines goes
// to `point` whenever they are not parallel.
int IntersectGeoSegments(ce::GeoPoint start1, ce::GeoPoint end1, ce::GeoPoint start2, ce::GeoPoint end2,
                         ce::GeoPoint* point = nullptr);
// p-q against r-s, radian points already shifted.
bool GeoSegmentsCrossRad(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r, const PlanePoint& s);
bool GeoSegmentsCross(const ce::GeoPoint& start1, const ce::GeoPoint& end1, const ce::GeoPoint& start2,
                      const ce::GeoPoint& end2);
// The segment crosses an edge of the rectangle given by two opposite corners (a segment wholly
// inside crosses none).
bool GeoSegmentCrossesRect(const ce::GeoPoint& start, const ce::GeoPoint& end, const ce::GeoPoint& corner1,
                           const ce::GeoPoint& corner2);
// The rim of the circle around `centre` through `onRim` cuts the segment a-b.
bool CircleCrossesGeoSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, const ce::GeoPoint& centre,
                             const ce::GeoPoint& onRim);
// Where the line p-q meets the edges V0-V1, V1-V2, V2-V3, V3-V0 (edge ends excluded), at most
// two points; with snapToEnd a point before q on the line is given as q itself. Returns the
// number of points; 0 without both outputs, for p = q or for a repeated corner.
int ClipSegmentToQuad(const ce::GeoPoint& p, const ce::GeoPoint& q, const ce::GeoPoint& v0, const ce::GeoPoint& v1,
                      const ce::GeoPoint& v2, const ce::GeoPoint& v3, ce::GeoPoint* first, ce::GeoPoint* second,
                      bool snapToEnd);
// One step of a walk along the rhumb line start-end: the caller starts with pieceStart = start
// and pieceEnd = end and calls until the result is false; each call moves the piece one step.
// The last call leaves the last, shorter piece pieceStart-end with remainingNm 0.
bool StepAlongRhumbLine(const ce::GeoPoint& start, const ce::GeoPoint& end, ce::GeoPoint& pieceStart,
                        ce::GeoPoint& pieceEnd, double& bearingRad, double stepNm, double& remainingNm);
// The 20 NM piece of the rhumb-line leg start-end whose ends have the smallest sum of distances
// to `reference`; a leg under 20 NM is one piece. The cache, when given, spares the walk while
// the reference moves along the same leg.
void NearestLegPiece(const ce::GeoPoint& start, const ce::GeoPoint& end, ce::GeoPoint& pieceStart,
                     ce::GeoPoint& pieceEnd, const ce::GeoPoint& reference, LegPieceCache* cache = nullptr);

}  // namespace korvan::core
