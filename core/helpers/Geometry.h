#pragma once
// Distances, bearings and intersections for the chart overlay, the route editor, the target
// windows and the route helpers: rhumb-line and ellipsoid distance and bearing, the difference
// of two angles, closest point of approach and bow crossing of two moving ships, and plane
// primitives on screen pixels or on (longitude, latitude) radian pairs. Geographic values go
// through the geodesy library; nothing here keeps state.
//
// Units: distances nautical miles (NM), courses degrees, speeds knots, times minutes, unless a
// name says otherwise. Geographic positions are ce::GeoPoint (2^32 units = 360 degrees).

#include <cstdint>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// A pixel point, or any integer plane point.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A plane point of doubles; in the route helpers x is the longitude and y the latitude, both
// in radians.
struct PlanePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// Constants of the motion helpers, exactly as the target windows have always used them.
inline constexpr double kKnotsToMetresPerSecond = 0.51479;
inline constexpr double kNmToMetres = 1851.851852;
inline constexpr double kMetresToNm = 1.0 / 1852.0;
inline constexpr double kSecondsToMinutes = 1.0 / 60.0;
// The value of a bow crossing that never happens (parallel courses).
inline constexpr float kNotAvailable = 1023.0f;

// Rhumb-line distance (NM) and bearing (degrees 0..360) from `from` to `to`; equal positions
// give 0 and 0 without asking the geodesy library. Both outputs are 0 when the library fails.
void RhumbLineDistBrg(double& distanceNm, double& bearingDeg, const ce::GeoPoint& from, const ce::GeoPoint& to);
// The same along the geodesic on the ellipsoid.
void GeodesicDistBrg(double& distanceNm, double& bearingDeg, const ce::GeoPoint& from, const ce::GeoPoint& to);

// a - b brought into -180 <= d < 180 degrees.
double AngleDifference(const double& aDeg, const double& bDeg);

// hi when hi < v, else lo when lo > v, else v (the upper bound is tested first).
int ClampInt(int v, int lo, int hi);

// Closest point of approach of ship 2 to ship 1: time (minutes, negative when it lies in the
// past) and distance (NM).
void ComputeCpa(const ce::GeoPoint& position1, float course1Deg, float speed1Knots, const ce::GeoPoint& position2,
                float course2Deg, float speed2Knots, float& tcpaMinutes, float& cpaNm);
// Where ship 2 crosses the extended course line of ship 1: time (minutes) and range (NM,
// negative when ship 2 crosses astern). Parallel courses give kNotAvailable for both.
void ComputeBowCrossing(const ce::GeoPoint& position1, float course1Deg, float speed1Knots,
                        const ce::GeoPoint& position2, float course2Deg, float speed2Knots, float& bctMinutes,
                        float& bcrNm);
// Both at once, from one geodesic between the two ships (what a target pass needs per target).
void ComputeCpaAndBowCrossing(const ce::GeoPoint& position1, float course1Deg, float speed1Knots,
                              const ce::GeoPoint& position2, float course2Deg, float speed2Knots, float& tcpaMinutes,
                              float& cpaNm, float& bctMinutes, float& bcrNm);

// Codes of IntersectSegments: 1 the segments cross; -1 parallel; -2 on one line; otherwise
// where the crossing of the two lines lies, r on segment 1 and s on segment 2:
//            s < 0   0<=s<=1   s > 1
//   r < 0      9        3        8
//   0<=r<=1    5        1        4
//   r > 1      7        2        6
inline constexpr int kSegmentsCross = 1;
inline constexpr int kSegmentsParallel = -1;
inline constexpr int kSegmentsCollinear = -2;
int SegmentCrossingCode(double r, double s);

// Segment (x1, y1)-(x2, y2) against (x3, y3)-(x4, y4). The crossing of the two lines goes to
// `point` (truncated) whenever they are not parallel, whatever the code.
int IntersectSegments(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                      PixelPoint* point = nullptr);

// 1 when r lies to the left of p->q (counter-clockwise in a y-up plane), -1 right, 0 on it.
int SegmentOrientation(const PixelPoint& p, const PixelPoint& q, const PixelPoint& r);
// p1-p2 and p3-p4 cross (a 0 orientation counts as a value of its own).
bool SegmentsCross(PixelPoint p1, PixelPoint p2, PixelPoint p3, PixelPoint p4);
bool IsCounterClockwise(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c);

// Where the circle (centre, radius) meets the segment p1-p2. Points strictly between the ends
// count; allowBeyondEnd also takes points past p2 (any point after p1), allowBeforeStart points
// before p1 (any point before p2). Within `tolerance` of the radius the line counts as a tangent. Found
// points (truncated) go to `points` when given (emptied first); without a list the first
// point found ends the search.
bool IntersectCircleSegment(double x1, double y1, double x2, double y2, double cx, double cy, double radius,
                            double tolerance, std::vector<PixelPoint>* points, bool allowBeforeStart,
                            bool allowBeyondEnd);

// The points where two circles meet (emptied first); two points closer than minSeparation
// are given as their midpoint. False for circles that do not meet or share their centre.
bool IntersectCircles(const PlanePoint& c1, double r1, const PlanePoint& c2, double r2, double minSeparation,
                      std::vector<PixelPoint>& points);

// The point of line a-b closest to p and its squared distance. Outside the segment it gives
// the nearer end and the largest double unless the line is extended on that side; a = b gives
// a and the largest double.
double ClosestPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out,
                          bool extendBefore, bool extendBeyond);
double ClosestPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX, double& outY,
                          bool extendBefore, bool extendBeyond);
// The point of segment a-b closest to p (clamped to the ends) and its squared distance.
double ClosestPointOnSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out);
double ClosestPointOnSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX,
                             double& outY);
// The foot of p on the whole line a-b and its squared distance (a = b: a itself).
double ProjectPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out);
double ProjectPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX, double& outY);

// A GeoPoint as a (longitude, latitude) radian pair and back.
PlanePoint ToRadians(const ce::GeoPoint& p);
ce::GeoPoint FromRadians(const PlanePoint& p);

}  // namespace korvan::core
