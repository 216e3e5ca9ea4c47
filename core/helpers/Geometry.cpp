/*
 * Computes distances and bearings, ship encounter figures, and intersections of lines and circles
 * in the plane. The encounter functions turn courses, speeds and positions into north and east
 * components through ShipVelocity and RelativePosition, then solve for a time in seconds and
 * convert at the end. Results meant for pixels pass through TruncatedPixel, while the PlanePoint
 * functions work in whatever unit the caller uses. SegmentCrossingCode, IsCounterClockwise and the
 * radian conversions also carry the geographic segment tests. No state is kept between calls.
 */
#include "core/helpers/Geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::core {

namespace geo = ce::geo;

namespace {

double BearingDegrees(double bearingRad) {
    double deg = geo::rad2deg(bearingRad);
    // One turn brings a negative bearing into 0..360: -90 becomes 270.
    if (deg < 0) deg += 360.0;
    return deg;
}

// North and east components of a ship's velocity, metres per second.
struct Velocity {
    // RelativePosition uses the same pair for metres instead of metres per second.
    double north;
    double east;
};

Velocity ShipVelocity(float courseDeg, float speedKnots) {
    const double c = geo::deg2rad(courseDeg);
    const double s = speedKnots * kKnotsToMetresPerSecond;
    // Courses run clockwise from north, so the cosine gives north and the sine east: course 90 at
    // 10 knots is about 0 north and 5.14 east.
    return {std::cos(c) * s, std::sin(c) * s};
}

// Ship 2's position relative to ship 1 (north, east), metres.
Velocity RelativePosition(const ce::GeoPoint& p1, const ce::GeoPoint& p2) {
    double d = 0, a = 0;
    geo::InvPosComputation(p1, p2, &d, &a);
    d *= kNmToMetres;
    // Distance and bearing are laid out on a flat plane around ship 1, in which the encounter
    // functions treat both ships as moving in straight lines.
    return {std::cos(a) * d, std::sin(a) * d};
}

double Dot(const PlanePoint& a, const PlanePoint& b) { return a.x * b.x + a.y * b.y; }
PlanePoint Minus(const PlanePoint& a, const PlanePoint& b) { return {a.x - b.x, a.y - b.y}; }
PlanePoint Along(const PlanePoint& a, const PlanePoint& dir, double t) { return {a.x + dir.x * t, a.y + dir.y * t}; }
double Length2(const PlanePoint& a) { return Dot(a, a); }
// Truncated towards zero; a crossing far beyond the pixel range (nearly parallel lines) stops
// at the range's end instead of overflowing.
int32_t TruncatedPixel(double v) {
    constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
    // The negated comparison also sends NaN to the lower end, since converting NaN to an integer
    // is undefined.
    if (!(v > kLow)) return std::numeric_limits<int32_t>::min();
    if (!(v < kHigh)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
PixelPoint Truncated(const PlanePoint& p) { return {TruncatedPixel(p.x), TruncatedPixel(p.y)}; }

}  // namespace

void RhumbLineDistBrg(double& distanceNm, double& bearingDeg, const ce::GeoPoint& from, const ce::GeoPoint& to) {
    // Both outputs are cleared first, so equal positions and a failed computation leave 0 and 0.
    // The locals below keep a failed call from reaching the outputs.
    distanceNm = 0;
    bearingDeg = 0;
    if (from == to) return;
    double d = 0, b = 0;
    if (geo::RL_InvPosComputation(from, to, &d, &b) != 0) return;
    distanceNm = d;
    bearingDeg = BearingDegrees(b);
}

void GeodesicDistBrg(double& distanceNm, double& bearingDeg, const ce::GeoPoint& from, const ce::GeoPoint& to) {
    distanceNm = 0;
    bearingDeg = 0;
    if (from == to) return;
    double d = 0, b = 0;
    // Differs from RhumbLineDistBrg in taking the shortest line on the ellipsoid, so the bearing
    // is the one at the start and changes along the way.
    if (geo::InvPosComputation(from, to, &d, &b, geo::kModeEllipsoid) != 0) return;
    distanceNm = d;
    bearingDeg = BearingDegrees(b);
}

// The result is at least -180 and below 180. For 10 and 350, d is -160, floor gives -1, and -160 +
// 360 - 180 is 20. Opposite directions give -180, not 180. floor is needed because truncation
// would leave negative sums a turn short.
double AngleDifference(const double& aDeg, const double& bDeg) {
    const double d = aDeg - bDeg + 180.0;
    return d - std::floor(d / 360.0) * 360.0 - 180.0;
}

int ClampInt(int v, int lo, int hi) {
    if (hi < v) return hi;
    if (lo > v) return lo;
    return v;
}

namespace {

// Ship 2 relative to ship 1 (metres north and east) with their velocities (metres per second).
void CpaFromRelative(const Velocity& va, const Velocity& vb, const Velocity& pb, float& tcpaMinutes, float& cpaNm) {
    const double wn = va.north - vb.north;
    const double we = va.east - vb.east;
    const double q = wn * wn + we * we;
    // The time at which the distance is smallest. Ship 1 going north at 5 m/s, with a ship at rest
    // 1000 m north and 300 m east, gives 5000 / 25 = 200 s and a closest distance of 300 m. With
    // nearly equal velocities the distance does not change, so t is 0 and the present distance is
    // the answer. A negative t means that the closest point has passed.
    const double t = q < 1e-8 ? 0.0 : (pb.north * wn + pb.east * we) / q;
    const double dn = pb.north + vb.north * t - va.north * t;
    const double de = pb.east + vb.east * t - va.east * t;
    cpaNm = static_cast<float>(std::sqrt(dn * dn + de * de) * kMetresToNm);
    tcpaMinutes = static_cast<float>(t * kSecondsToMinutes);
}

void BowCrossingFromRelative(const Velocity& va, const Velocity& vb, const Velocity& pb, float& bctMinutes, float& bcrNm) {
    // Zero when the courses are parallel or a ship is at rest; there is then no single crossing
    // time, and both outputs are set to kNotAvailable.
    const double k = vb.north * va.east - vb.east * va.north;
    if (std::fabs(k) < 1e-8) {
        bctMinutes = kNotAvailable;
        bcrNm = kNotAvailable;
        return;
    }
    // The time at which ship 2 is on ship 1's course line. With ship 1 going north at 5 m/s and
    // ship 2 at 1000 m north and 500 m east going west at 5 m/s, k is 25 and t is 100 s. Ship 1 is
    // then at 500 m, so the range is 500 m ahead.
    const double t = (pb.east * va.north - pb.north * va.east) / k;
    const double qan = va.north * t, qae = va.east * t;
    const double qbn = pb.north + vb.north * t, qbe = pb.east + vb.east * t;
    double r = std::sqrt((qan - qbn) * (qan - qbn) + (qae - qbe) * (qae - qbe));
    // The sign tells the side: a negative range means that ship 2 crosses astern of ship 1.
    if ((qbn - qan) * va.north + (qbe - qae) * va.east < 0) r = -r;
    bcrNm = static_cast<float>(r / 1852.0);
    bctMinutes = static_cast<float>(t / 60.0);
}

}  // namespace

void ComputeCpa(const ce::GeoPoint& position1, float course1Deg, float speed1Knots, const ce::GeoPoint& position2,
                float course2Deg, float speed2Knots, float& tcpaMinutes, float& cpaNm) {
    CpaFromRelative(ShipVelocity(course1Deg, speed1Knots), ShipVelocity(course2Deg, speed2Knots),
                    RelativePosition(position1, position2), tcpaMinutes, cpaNm);
}

void ComputeBowCrossing(const ce::GeoPoint& position1, float course1Deg, float speed1Knots,
                        const ce::GeoPoint& position2, float course2Deg, float speed2Knots, float& bctMinutes,
                        float& bcrNm) {
    BowCrossingFromRelative(ShipVelocity(course1Deg, speed1Knots), ShipVelocity(course2Deg, speed2Knots),
                            RelativePosition(position1, position2), bctMinutes, bcrNm);
}

void ComputeCpaAndBowCrossing(const ce::GeoPoint& position1, float course1Deg, float speed1Knots,
                              const ce::GeoPoint& position2, float course2Deg, float speed2Knots, float& tcpaMinutes,
                              float& cpaNm, float& bctMinutes, float& bcrNm) {
    // Velocities and relative position are worked out once, so both results rest on the same
    // figures.
    const Velocity va = ShipVelocity(course1Deg, speed1Knots);
    const Velocity vb = ShipVelocity(course2Deg, speed2Knots);
    const Velocity pb = RelativePosition(position1, position2);
    CpaFromRelative(va, vb, pb, tcpaMinutes, cpaNm);
    BowCrossingFromRelative(va, vb, pb, bctMinutes, bcrNm);
}

// r picks the row and s the column: before the start, on the segment with both ends included, or
// beyond the end. r = 0.5 and s = 1.2 give row 1, column 2 and code 4; both on their segments give
// 1.
int SegmentCrossingCode(double r, double s) {
    const int row = r < 0 ? 0 : (r <= 1 ? 1 : 2);
    const int col = s < 0 ? 0 : (s <= 1 ? 1 : 2);
    static constexpr int kCodes[3][3] = {{9, 3, 8}, {5, 1, 4}, {7, 2, 6}};
    return kCodes[row][col];
}

int IntersectSegments(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                      PixelPoint* point) {
    // Products in 64 bits: pixel coordinates far off screen must not overflow.
    const int64_t a = int64_t(y1 - int64_t(y3)) * (x4 - int64_t(x3)) - int64_t(x1 - int64_t(x3)) * (y4 - int64_t(y3));
    const int64_t b = int64_t(y1 - int64_t(y3)) * (x2 - int64_t(x1)) - int64_t(x1 - int64_t(x3)) * (y2 - int64_t(y1));
    const int64_t dd = int64_t(x2 - int64_t(x1)) * (y4 - int64_t(y3)) - int64_t(y2 - int64_t(y1)) * (x4 - int64_t(x3));
    const double A = double(a), B = double(b), D = double(dd);
    if (-1 <= D && D < 1) return (-1 <= A && A < 1) ? kSegmentsCollinear : kSegmentsParallel;
    // For (0,0)-(10,0) and (4,-5)-(4,5), A is 40, B is 50 and D is 100, so r is 0.4, s is 0.5 and
    // the point is (4,0).
    const double r = A / D;
    const double s = B / D;
    if (point) {
        // Written even when the lines meet outside the segments; the returned code tells which
        // case it is.
        point->x = TruncatedPixel((double(x2) - x1) * r + x1);
        point->y = TruncatedPixel((double(y2) - y1) * r + y1);
    }
    return SegmentCrossingCode(r, s);
}

// The sign of the cross product of p-q and p-r: for (0,0), (4,0) and (0,3) it is 12, so the result
// is 1. Zero means that the three points lie on one line.
int SegmentOrientation(const PixelPoint& p, const PixelPoint& q, const PixelPoint& r) {
    const int64_t o = (int64_t(q.x) - p.x) * (int64_t(r.y) - p.y) - (int64_t(r.x) - p.x) * (int64_t(q.y) - p.y);
    return o > 0 ? 1 : (o < 0 ? -1 : 0);
}

bool SegmentsCross(PixelPoint p1, PixelPoint p2, PixelPoint p3, PixelPoint p4) {
    const PixelPoint o = p1;
    // Moves p1 to the origin; a common move leaves orientations unchanged.
    for (PixelPoint* p : {&p1, &p2, &p3, &p4}) *p = {p->x - o.x, p->y - o.y};
    // The ends of each segment must have different orientations against the other. Zero is a value
    // of its own, so an end touching the other segment counts as a crossing, while segments on one
    // line give equal zeros and do not, even where they overlap.
    return SegmentOrientation(p1, p2, p3) != SegmentOrientation(p1, p2, p4) &&
           SegmentOrientation(p3, p4, p1) != SegmentOrientation(p3, p4, p2);
}

// The comparison is strict, so three points on one line give false. GeoSegmentsCrossRad therefore
// counts a point on the line with the clockwise side.
bool IsCounterClockwise(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (b.y - a.y) * (c.x - a.x) < (c.y - a.y) * (b.x - a.x);
}

bool IntersectCircleSegment(double x1, double y1, double x2, double y2, double cx, double cy, double radius,
                            double tolerance, std::vector<PixelPoint>* points, bool allowBeforeStart,
                            bool allowBeyondEnd) {
    // Cleared before the early returns, so a false result leaves an empty list and no old points.
    if (points) points->clear();
    const PlanePoint p1{x1, y1}, p2{x2, y2}, c{cx, cy};
    if (p1 == p2 || radius == 0) return false;
    const PlanePoint d = Minus(p2, p1);
    const double len = std::sqrt(Length2(d));
    const PlanePoint u{d.x / len, d.y / len};
    // The foot of the perpendicular lies proj along the line, and the hits lie g to either side of
    // it. For (0,0)-(10,0) with centre (4,3) and radius 5, proj is 4, h is 3 and g is 4, so the
    // candidates are at 0 and 8. The one at 0 is the start itself and is accepted only with
    // allowBeforeStart.
    const double proj = Dot(u, Minus(c, p1));
    const PlanePoint foot = Along(p1, u, proj);
    const double h = std::sqrt(Length2(Minus(c, foot)));
    if (h > radius) return false;

    const auto accepted = [&](const PlanePoint& q) {
        const bool after = Dot(Minus(q, p1), u) > 0;
        const bool before = Dot(Minus(q, p2), u) < 0;
        // A hit must lie strictly between the ends. Each flag drops the test at its own end, and
        // with both set the whole line counts.
        return (after && before) || (allowBeyondEnd && after) || (allowBeforeStart && before);
    };
    // A line that touches the rim within the tolerance gives its foot as one point instead of two
    // nearly equal ones. If the foot is not accepted, the two hits are still tried.
    if (radius - tolerance <= h && accepted(foot)) {
        if (points) points->push_back(Truncated(foot));
        return true;
    }
    const double g = std::sqrt(radius * radius - h * h);
    bool found = false;
    for (const PlanePoint& q : {Along(p1, u, proj - g), Along(p1, u, proj + g)}) {
        if (!accepted(q)) continue;
        // Without a list the caller wants a yes or no, so the first accepted hit settles it.
        if (!points) return true;
        points->push_back(Truncated(q));
        found = true;
    }
    return found;
}

bool IntersectCircles(const PlanePoint& c1, double r1, const PlanePoint& c2, double r2, double minSeparation,
                      std::vector<PixelPoint>& points) {
    points.clear();
    const double d = std::sqrt(Length2(Minus(c2, c1)));
    // No common point when the circles are too far apart or one lies inside the other. A shared
    // centre is refused too, since the divisions below need d above 0.
    if (r1 + r2 < d || std::fabs(r1 - r2) > d || d == 0) return false;
    // Distance from c1, along the line of centres, to the chord through both points. For radii 5
    // and 5 with centres (0,0) and (8,0), a is 4 and k is 3 / 8, which gives (4,3) and (4,-3).
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const PlanePoint m = Along(c1, Minus(c2, c1), a / d);
    // Touching circles can leave r1^2 - a^2 a rounding below zero.
    const double k = std::sqrt(std::max(0.0, r1 * r1 - a * a)) / d;
    const PlanePoint p{m.x - (c2.y - c1.y) * k, m.y + (c2.x - c1.x) * k};
    const PlanePoint q{m.x + (c2.y - c1.y) * k, m.y - (c2.x - c1.x) * k};
    // Points closer together than minSeparation are merged into their midpoint, so nearly touching
    // circles give one point.
    if (std::sqrt(Length2(Minus(p, q))) >= minSeparation) {
        points.push_back(Truncated(p));
        points.push_back(Truncated(q));
    } else {
        points.push_back(Truncated({(p.x + q.x) / 2, (p.y + q.y) / 2}));
    }
    return true;
}

double ClosestPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out,
                          bool extendBefore, bool extendBeyond) {
    const PlanePoint ab = Minus(b, a);
    const double l = Length2(ab);
    if (l == 0) {
        out = a;
        return DBL_MAX;
    }
    const double t = Dot(Minus(p, a), ab) / l;
    // When the foot falls off the segment and that side may not be extended, out still gets the
    // near end but the result is DBL_MAX, which loses any search for the smallest distance.
    // Otherwise the result is the squared distance.
    if (t < 0 && !extendBefore) {
        out = a;
        return DBL_MAX;
    }
    if (t > 1 && !extendBeyond) {
        out = b;
        return DBL_MAX;
    }
    out = Along(a, ab, t);
    return Length2(Minus(out, p));
}

double ClosestPointOnSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out) {
    const PlanePoint ab = Minus(b, a);
    const double l = Length2(ab);
    // For a segment of zero length, -1 chooses a, and the true squared distance to it is returned,
    // where ClosestPointOnLine gives DBL_MAX.
    const double t = l == 0 ? -1 : Dot(Minus(p, a), ab) / l;
    if (t < 0) out = a;
    else if (t > 1) out = b;
    else out = Along(a, ab, t);
    return Length2(Minus(out, p));
}

double ProjectPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, PlanePoint& out) {
    const PlanePoint ab = Minus(b, a);
    const double l = Length2(ab);
    out = l == 0 ? a : Along(a, ab, Dot(Minus(p, a), ab) / l);
    // The foot may lie anywhere on the endless line. The distance is measured after out is
    // written, so out must not be the same object as p.
    return Length2(Minus(out, p));
}

double ClosestPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX, double& outY,
                          bool extendBefore, bool extendBeyond) {
    PlanePoint out;
    const double d = ClosestPointOnLine(a, b, p, out, extendBefore, extendBeyond);
    // The result is finished in a local before the outputs are written, so outX and outY may refer
    // to coordinates of a, b or p.
    outX = out.x;
    outY = out.y;
    return d;
}

double ClosestPointOnSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX,
                             double& outY) {
    PlanePoint out;
    const double d = ClosestPointOnSegment(a, b, p, out);
    outX = out.x;
    outY = out.y;
    return d;
}

double ProjectPointOnLine(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p, double& outX, double& outY) {
    PlanePoint out;
    const double d = ProjectPointOnLine(a, b, p, out);
    outX = out.x;
    outY = out.y;
    return d;
}

// x holds the longitude and y the latitude. FromRadians relies on the same order when it fills a
// GeoPoint.
PlanePoint ToRadians(const ce::GeoPoint& p) { return {geo::nrm2rad(p.lon), geo::nrm2rad(p.lat)}; }
ce::GeoPoint FromRadians(const PlanePoint& p) { return {geo::rad2nrm(p.x), geo::rad2nrm(p.y)}; }

}  // namespace korvan::core
