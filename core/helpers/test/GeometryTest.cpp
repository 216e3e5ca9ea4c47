/*
 * Checks the navigation and plane geometry helpers with cases small enough to work out by hand.
 * Results mostly come back through reference or pointer arguments, and some cases load these with
 * a telltale value first to show whether the call wrote them. Positions are in degrees, longitude
 * first, and AtNm turns offsets in nautical miles into such positions near the equator. The tests
 * share no state, so their order does not matter.
 */
#include "core/helpers/Geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "outside/chartengine/geo/Units.h"

namespace korvan::core {
namespace {

using ce::geo::toGeoPoint;

TEST(Geometry, DistBrgOfEqualPointsIsZeroAndWestIs270) {
    // The 5s prove that equal points write zero to both outputs instead of leaving them alone.
    double d = 5, b = 5;
    RhumbLineDistBrg(d, b, toGeoPoint(10, 50), toGeoPoint(10, 50));
    EXPECT_EQ(d, 0);
    EXPECT_EQ(b, 0);
    RhumbLineDistBrg(d, b, toGeoPoint(0, 0), toGeoPoint(-1, 0));
    EXPECT_NEAR(b, 270.0, 1e-9);
    // One degree of longitude at the equator is about 111.32 km, which is 60.1 NM and not 60.
    EXPECT_NEAR(d, 60.1, 0.1);
    GeodesicDistBrg(d, b, toGeoPoint(0, 0), toGeoPoint(-1, 0));
    EXPECT_NEAR(b, 270.0, 1e-9);
}

TEST(Geometry, AngleDifferenceAndClamp) {
    // The expected value is a - b brought into the range from -180 up to, but not including, 180:
    // 10 - 350 = -340 becomes 20, and 180 - 0 becomes -180.
    struct Row {
        double a, b, expected;
    } rows[] = {{10, 350, 20}, {350, 10, -20}, {180, 0, -180}, {0, 180, -180}, {720, 0, 0}, {-190, 0, 170}};
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(AngleDifference(r.a, r.b), r.expected) << r.a << " - " << r.b;

    EXPECT_EQ(ClampInt(5, 0, 3), 3);
    EXPECT_EQ(ClampInt(-1, 0, 3), 0);
    // lo above hi: the upper bound is tested first.
    EXPECT_EQ(ClampInt(5, 10, 3), 3);
    // 1 passes the test against 3 and is then raised to 10, so with swapped bounds the result can
    // lie above hi.
    EXPECT_EQ(ClampInt(1, 10, 3), 10);
}

// One nautical mile of latitude or longitude at the equator, as positions in degrees.
ce::GeoPoint AtNm(double eastNm, double northNm) { return toGeoPoint(eastNm / 60.0, northNm / 60.0); }

TEST(Geometry, ClosestPointOfApproach) {
    float t = 0, cpa = 0;
    // Same course and speed: the distance never changes.
    ComputeCpa(AtNm(0, 0), 45, 12, AtNm(1, 0), 45, 12, t, cpa);
    // Without relative motion no moment is closer than another, so the time is exactly 0 and the
    // distance is the present one.
    EXPECT_EQ(t, 0);
    EXPECT_NEAR(cpa, 1.0, 0.01);
    // Head on, 2 NM apart at 10 kn each: meet in about 6 minutes.
    ComputeCpa(AtNm(0, 0), 0, 10, AtNm(0, 2), 180, 10, t, cpa);
    // 2 NM closed at 10 + 10 = 20 kn take 0.1 h; the time is in minutes.
    EXPECT_NEAR(t, 6.0, 0.05);
    EXPECT_NEAR(cpa, 0.0, 0.01);
    // Ship 2 ahead and running away faster: the closest point lies in the past.
    ComputeCpa(AtNm(0, 0), 0, 5, AtNm(0.5, 1), 0, 15, t, cpa);
    EXPECT_LT(t, 0);
}

TEST(Geometry, BowCrossing) {
    float t = 0, r = 0;
    ComputeBowCrossing(AtNm(0, 0), 0, 10, AtNm(1, 0), 0, 10, t, r);
    EXPECT_EQ(t, kNotAvailable);
    EXPECT_EQ(r, kNotAvailable);
    // Ship 2 crosses 1 NM ahead after 1 NM at 10 kn.
    ComputeBowCrossing(AtNm(0, 0), 0, 10, AtNm(1, 2), 270, 10, t, r);
    // In 6 minutes ship 2 moves 1 NM west onto ship 1's track at 2 NM north, while ship 1 reaches
    // 1 NM north: 2 - 1 = 1 NM ahead.
    EXPECT_NEAR(t, 6.0, 0.05);
    EXPECT_NEAR(r, 1.0, 0.02);
    // Crossing astern gives a negative range.
    ComputeBowCrossing(AtNm(0, 0), 0, 10, AtNm(1, 0.5), 270, 10, t, r);
    // Ship 2 crosses at 0.5 NM north when ship 1 is already at 1 NM north: 0.5 - 1 = -0.5.
    EXPECT_NEAR(r, -0.5, 0.02);
}

TEST(Geometry, IntersectSegmentsCodes) {
    struct Row {
        const char* legend;
        int x1, y1, x2, y2, x3, y3, x4, y4;
        int code;
        PixelPoint point;
    } rows[] = {
        {"crossing diagonals", 0, 0, 4, 4, 0, 4, 4, 0, 1, {2, 2}},
        {"touch at an end point", 0, 0, 2, 0, 2, 0, 2, 2, 1, {2, 0}},
        {"denominator +1 is computed", 0, 0, 1, 0, 5, 0, 5, 1, 2, {5, 0}},
        {"both before their starts", 2, 2, 3, 3, 2, 0, 3, -1, 9, {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        // Reset for each row, so a call that fails to write the point cannot pass on the previous
        // row's result.
        PixelPoint p{-99, -99};
        EXPECT_EQ(IntersectSegments(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4, &p), r.code);
        // The point is written for codes 2 and 9 too, where the lines meet outside the segments.
        EXPECT_EQ(p, r.point);
    }
    PixelPoint untouched{-7, -7};
    // Denominator exactly -1 counts as parallel; on one line gives -2.
    EXPECT_EQ(IntersectSegments(0, 0, 1, 0, 5, 1, 5, 0, &untouched), kSegmentsParallel);
    EXPECT_EQ(IntersectSegments(0, 0, 2, 0, 3, 0, 5, 0, &untouched), kSegmentsCollinear);
    EXPECT_EQ(untouched, (PixelPoint{-7, -7}));
    // Far-off pixel coordinates do not overflow.
    EXPECT_EQ(IntersectSegments(-2000000, -2000000, 2000000, 2000000, -2000000, 2000000, 2000000, -2000000, nullptr), 1);
    // Nearly parallel lines meet far beyond the pixel range: the point stops at its end.
    PixelPoint far{};
    // The slopes differ by 1/1001000, so the lines meet near x = -10000 * 1001000, about -1.0e10,
    // far below the int32_t minimum. Both coordinates are limited separately.
    EXPECT_EQ(IntersectSegments(0, 0, 1000, 999, 0, 10000, 1001, 11000, &far), 9);
    EXPECT_EQ(far, (PixelPoint{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}));
    // The same lines mirrored through the origin, which tests the upper limit.
    EXPECT_EQ(IntersectSegments(0, 0, -1000, -999, 0, -10000, -1001, -11000, &far), 9);
    EXPECT_EQ(far, (PixelPoint{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}));
}

TEST(Geometry, OrientationAndCrossing) {
    // With y pointing up, 1 means that the third point lies to the left of the direction from the
    // first to the second.
    EXPECT_EQ(SegmentOrientation({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(SegmentOrientation({0, 0}, {1, 0}, {0, -1}), -1);
    EXPECT_EQ(SegmentOrientation({0, 0}, {1, 0}, {2, 0}), 0);
    EXPECT_TRUE(SegmentsCross({10, 10}, {14, 14}, {10, 14}, {14, 10}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {1, 1}, {3, 0}, {4, 1}));
    EXPECT_TRUE(IsCounterClockwise({0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(IsCounterClockwise({0, 0}, {0, 1}, {1, 0}));
}

TEST(Geometry, CircleAndSegment) {
    std::vector<PixelPoint> pts;
    EXPECT_TRUE(IntersectCircleSegment(0, 0, 10, 0, 5, 0, 3, 0.01, &pts, false, false));
    EXPECT_EQ(pts, (std::vector<PixelPoint>{{2, 0}, {8, 0}}));
    // Tangent within the tolerance: the foot point.
    EXPECT_TRUE(IntersectCircleSegment(0, 0, 10, 0, 5, 3, 3, 0.01, &pts, false, false));
    EXPECT_EQ(pts, (std::vector<PixelPoint>{{5, 0}}));
    // The second point lies past the end: only with allowBeyondEnd.
    EXPECT_TRUE(IntersectCircleSegment(0, 0, 4, 0, 5, 0, 3, 0.01, &pts, false, false));
    // The line meets the circle at x = 5 - 3 = 2 and x = 5 + 3 = 8, and the segment ends at 4.
    EXPECT_EQ(pts.size(), 1u);
    EXPECT_TRUE(IntersectCircleSegment(0, 0, 4, 0, 5, 0, 3, 0.01, &pts, false, true));
    EXPECT_EQ(pts.size(), 2u);
    EXPECT_FALSE(IntersectCircleSegment(0, 0, 10, 0, 5, 5, 3, 0.01, &pts, true, true));
    // A miss empties the list, so the two points of the call before do not linger.
    EXPECT_TRUE(pts.empty());
    // A segment of zero length is refused even with both flags set.
    EXPECT_FALSE(IntersectCircleSegment(1, 1, 1, 1, 1, 1, 3, 0.01, nullptr, true, true));
    EXPECT_TRUE(IntersectCircleSegment(0, 0, 10, 0, 5, 0, 3, 0.01, nullptr, false, false));
}

TEST(Geometry, TwoCircles) {
    std::vector<PixelPoint> pts;
    // Equal circles share every point, which counts as no intersection.
    EXPECT_FALSE(IntersectCircles({0, 0}, 5, {0, 0}, 5, 1, pts));
    EXPECT_FALSE(IntersectCircles({0, 0}, 1, {10, 0}, 1, 1, pts));
    EXPECT_TRUE(IntersectCircles({0, 0}, 5, {10, 0}, 5, 0.5, pts));
    EXPECT_EQ(pts, (std::vector<PixelPoint>{{5, 0}}));
    EXPECT_TRUE(IntersectCircles({0, 0}, 5, {6, 0}, 5, 1, pts));
    // The chord lies halfway at x = 3, and sqrt(25 - 9) = 4 gives its ends. The comparison also
    // fixes their order.
    EXPECT_EQ(pts, (std::vector<PixelPoint>{{3, 4}, {3, -4}}));
}

TEST(Geometry, ClosestPoints) {
    PlanePoint out;
    EXPECT_EQ(ClosestPointOnLine({1, 1}, {1, 1}, {5, 5}, out, true, true), DBL_MAX);
    EXPECT_EQ(out, (PlanePoint{1, 1}));
    EXPECT_EQ(ClosestPointOnLine({0, 0}, {10, 0}, {12, 3}, out, false, false), DBL_MAX);
    // The foot point at x = 12 is past the end and not allowed, yet the output still receives the
    // nearest end point.
    EXPECT_EQ(out, (PlanePoint{10, 0}));
    EXPECT_DOUBLE_EQ(ClosestPointOnLine({0, 0}, {10, 0}, {12, 3}, out, false, true), 9.0);
    EXPECT_EQ(out, (PlanePoint{12, 0}));
    // The returned distances are squared: 2 * 2 along the line plus 3 * 3 across it.
    EXPECT_DOUBLE_EQ(ClosestPointOnSegment({0, 0}, {10, 0}, {12, 3}, out), 4 + 9.0);
    EXPECT_EQ(out, (PlanePoint{10, 0}));
    double x = 0, y = 0;
    // The projection is not limited to the segment: the foot point at x = -4 lies before the
    // start.
    EXPECT_DOUBLE_EQ(ProjectPointOnLine({0, 0}, {10, 0}, {-4, 2}, x, y), 4.0);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace korvan::core
