#include "core/helpers/GeoSegments.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::core {
namespace {

using ce::geo::nrm2deg;
using ce::geo::toGeoPoint;

// A point n nautical miles east of (0, 0) along the equator, then northNm north.
ce::GeoPoint EastNm(double nm, double northNm = 0) {
    ce::GeoPoint east{}, out{};
    ce::geo::RL_DirPosComputation({0, 0}, east, 3.14159265358979 / 2, nm);
    ce::geo::RL_DirPosComputation(east, out, 0, northNm);
    return out;
}

double DistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b) {
    double d = 0;
    ce::geo::RL_InvPosComputation(a, b, &d, nullptr);
    return d;
}

TEST(GeoSegments, SegmentsMeetAcrossThe180thMeridian) {
    // Along the equator from 179 E to 179.5 W, and a north-south segment at 179.7 E: without the
    // shift the first would run the long way round and miss the second.
    const ce::GeoPoint a = toGeoPoint(179.0, 0), b = toGeoPoint(-179.5, 0);
    const ce::GeoPoint c = toGeoPoint(179.7, -1), d = toGeoPoint(179.7, 1);
    EXPECT_TRUE(GeoSegmentsCross(a, b, c, d));
    ce::GeoPoint at{};
    EXPECT_EQ(IntersectGeoSegments(a, b, c, d, &at), kSegmentsCross);
    EXPECT_NEAR(nrm2deg(at.lon), 179.7, 1e-5);
    EXPECT_NEAR(nrm2deg(at.lat), 0.0, 1e-5);
    // Both east of the meridian: no shift, and disjoint segments do not cross.
    EXPECT_FALSE(GeoSegmentsCross(toGeoPoint(10, 0), toGeoPoint(11, 0), toGeoPoint(12, -1), toGeoPoint(12, 1)));
    EXPECT_EQ(IntersectGeoSegments(toGeoPoint(10, 0), toGeoPoint(11, 0), toGeoPoint(10, 1), toGeoPoint(11, 1)),
              kSegmentsParallel);
}

TEST(GeoSegments, SegmentAgainstRectangle) {
    const ce::GeoPoint c1 = toGeoPoint(10, 10), c2 = toGeoPoint(12, 12);
    EXPECT_TRUE(GeoSegmentCrossesRect(toGeoPoint(9, 11), toGeoPoint(13, 11), c1, c2));
    EXPECT_TRUE(GeoSegmentCrossesRect(toGeoPoint(11, 11), toGeoPoint(11, 13), c2, c1));
    EXPECT_FALSE(GeoSegmentCrossesRect(toGeoPoint(8, 10.5), toGeoPoint(9, 11.5), c1, c2));  // wholly west
    EXPECT_FALSE(GeoSegmentCrossesRect(toGeoPoint(10.5, 10.5), toGeoPoint(11.5, 11.5), c1, c2));  // wholly inside
    // A rectangle across the 180th meridian.
    EXPECT_TRUE(GeoSegmentCrossesRect(toGeoPoint(179.9, -2), toGeoPoint(179.9, 2), toGeoPoint(179.5, -1),
                                      toGeoPoint(-179.5, 1)));
}

TEST(GeoSegments, CircleRim) {
    const ce::GeoPoint centre = toGeoPoint(0, 0), rim = toGeoPoint(0, 1);
    EXPECT_FALSE(CircleCrossesGeoSegment(toGeoPoint(0.1, 0.1), toGeoPoint(0.2, 0.2), centre, rim));  // inside
    EXPECT_TRUE(CircleCrossesGeoSegment(rim, toGeoPoint(0, 0.5), centre, rim));  // one end on the rim
    EXPECT_TRUE(CircleCrossesGeoSegment(toGeoPoint(0, 0.5), toGeoPoint(0, 1.5), centre, rim));
    EXPECT_FALSE(CircleCrossesGeoSegment(toGeoPoint(2, 2), toGeoPoint(3, 2), centre, rim));  // outside
    // A chord through the circle with both ends outside cuts the rim twice.
    EXPECT_TRUE(CircleCrossesGeoSegment(toGeoPoint(-2, 0), toGeoPoint(2, 0), centre, rim));
    EXPECT_FALSE(CircleCrossesGeoSegment(rim, rim, centre, rim));
}

TEST(GeoSegments, ClipSegmentToQuad) {
    const ce::GeoPoint v0 = toGeoPoint(0, 0), v1 = toGeoPoint(2, 0), v2 = toGeoPoint(2, 2), v3 = toGeoPoint(0, 2);
    ce::GeoPoint first{}, second{};
    EXPECT_EQ(ClipSegmentToQuad(toGeoPoint(-1, 1), toGeoPoint(3, 1), v0, v1, v2, v3, &first, &second, false), 2);
    EXPECT_NEAR(nrm2deg(first.lon), 2.0, 1e-5);
    EXPECT_NEAR(nrm2deg(second.lon), 0.0, 1e-5);
    EXPECT_NEAR(nrm2deg(second.lat), 1.0, 1e-5);
    // Snapping: the left edge lies before Q on the line, so it is reported as Q; the right edge
    // lies beyond Q and keeps its own point.
    const ce::GeoPoint q = toGeoPoint(1.5, 1);
    EXPECT_EQ(ClipSegmentToQuad(toGeoPoint(-1, 1), q, v0, v1, v2, v3, &first, &second, true), 2);
    EXPECT_NEAR(nrm2deg(first.lon), 2.0, 1e-5);
    EXPECT_EQ(second, q);
    EXPECT_EQ(ClipSegmentToQuad(toGeoPoint(-1, 1), q, v0, v1, v1, v3, &first, &second, false), 0);
    EXPECT_EQ(ClipSegmentToQuad(q, q, v0, v1, v2, v3, &first, &second, false), 0);
    EXPECT_EQ(ClipSegmentToQuad(toGeoPoint(-1, 1), q, v0, v1, v2, v3, &first, nullptr, false), 0);
}

TEST(GeoSegments, StepAlongA45NmLeg) {
    const ce::GeoPoint s = EastNm(0), e = EastNm(45);
    ce::GeoPoint a = s, b = e;
    double bearing = 0, remaining = 0;
    ASSERT_TRUE(StepAlongRhumbLine(s, e, a, b, bearing, 20, remaining));
    EXPECT_NEAR(remaining, 45, 1e-5);
    EXPECT_NEAR(DistanceNm(s, b), 20, 1e-5);
    ASSERT_TRUE(StepAlongRhumbLine(s, e, a, b, bearing, 20, remaining));
    EXPECT_NEAR(DistanceNm(s, a), 20, 1e-5);
    EXPECT_NEAR(DistanceNm(s, b), 40, 1e-5);
    EXPECT_FALSE(StepAlongRhumbLine(s, e, a, b, bearing, 20, remaining));
    EXPECT_NEAR(DistanceNm(s, a), 40, 1e-5);
    EXPECT_EQ(b, e);
    EXPECT_EQ(remaining, 0);
    EXPECT_NEAR(bearing, 3.14159265358979 / 2, 1e-9);
    // A leg shorter than one step.
    a = s;
    b = EastNm(5);
    EXPECT_FALSE(StepAlongRhumbLine(s, b, a, b, bearing, 20, remaining));
    EXPECT_EQ(remaining, 0);
}

TEST(GeoSegments, NearestLegPiece) {
    ce::GeoPoint a{}, b{};
    LegPieceCache cache{};
    // Shorter than a piece: the whole leg.
    NearestLegPiece(EastNm(0), EastNm(15), a, b, EastNm(3, 1), &cache);
    EXPECT_EQ(a, EastNm(0));
    EXPECT_EQ(b, EastNm(15));
    EXPECT_EQ(cache.pieceEnd, EastNm(15));

    // 100 NM leg, reference beside its middle: the piece 40-60.
    const ce::GeoPoint s = EastNm(0), e = EastNm(100);
    NearestLegPiece(s, e, a, b, EastNm(50, 1), &cache);
    EXPECT_NEAR(DistanceNm(s, a), 40, 1e-5);
    EXPECT_NEAR(DistanceNm(s, b), 60, 1e-5);
    EXPECT_EQ(cache.legStart, s);
    EXPECT_EQ(cache.pieceStart, a);
    // The cache answers while the reference stays by that piece.
    NearestLegPiece(s, e, a, b, EastNm(52, 1), &cache);
    EXPECT_NEAR(DistanceNm(s, a), 40, 1e-5);
    // Moved on: the walk runs again.
    NearestLegPiece(s, e, a, b, EastNm(75, 1), &cache);
    EXPECT_NEAR(DistanceNm(s, a), 60, 1e-5);

    // 90 NM leg, reference by the last, shorter piece 80-90.
    const ce::GeoPoint e90 = EastNm(90);
    NearestLegPiece(s, e90, a, b, EastNm(88, 1), nullptr);
    EXPECT_NEAR(DistanceNm(s, a), 80, 1e-5);
    EXPECT_EQ(b, e90);
}

}  // namespace
}  // namespace korvan::core
