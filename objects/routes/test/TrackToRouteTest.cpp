// Past tracks turned into routes.

#include <cmath>

#include "objects/StoreKeys.h"
#include "objects/exchange/StoreTransaction.h"
#include "objects/routes/TrackToRoute.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects::test {
namespace {

// Shortest distance from p to the line, taken over its segments. For the segment (0,0)-(10,0) and
// p = (13,4), t is 1.3, clamped to 1, and the distance is hypot(3,4) = 5. A line of fewer than two
// points gives 1e300, which fails the deviation checks.
double DistanceToPolyline(const WorkPoint& p, const std::vector<WorkPoint>& line) {
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const WorkPoint &a = line[i], &b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // Two equal neighbouring points make a segment of no length; t = 0 then measures to that
        // point instead of dividing by zero.
        double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

// The two points lie about 860 apart, less than the tolerance of 1000, and both must still be
// kept. The 51 points of the straight track are collinear, so only its ends remain.
TEST(SimplifyPolyline, KeepsEndsOfStraightAndShortTracks) {
    const std::vector<WorkPoint> two{{0, 0}, {500, 700}};
    EXPECT_EQ(SimplifyPolyline(two, 1000).size(), 2u);
    std::vector<WorkPoint> straight;
    for (int i = 0; i <= 50; ++i) straight.push_back({i * 1000.0, i * 500.0});
    const auto kept = SimplifyPolyline(straight, 1000);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.front().x, 0);
    EXPECT_EQ(kept.back().x, 50000);
}

// The track swings through about three periods of a large sine with a ripple of 300 on top. The
// upper limit on the count shows that points are really dropped, the lower one that the swings
// survive. The factor 1 + 1e-9 allows for rounding only.
TEST(SimplifyPolyline, EveryDroppedPointStaysWithinTheDeviation) {
    std::vector<WorkPoint> track;
    for (int i = 0; i < 400; ++i) track.push_back({i * 300.0, 8000 * std::sin(i * 0.05) + 300 * std::sin(i * 1.3)});
    for (const double tolerance : {1000.0, 2500.0}) {
        const auto kept = SimplifyPolyline(track, tolerance);
        EXPECT_LT(kept.size(), track.size() / 4);
        EXPECT_GT(kept.size(), 4u);
        for (const WorkPoint& p : track) EXPECT_LE(DistanceToPolyline(p, kept), tolerance * (1 + 1e-9));
    }
}

// 72 points 5 degrees apart, closed by repeating the first. The chord between the two ends has no
// length, so it gives no direction to measure deviations from.
TEST(SimplifyPolyline, ClosedTrackEndsAtItsFirstRetainedPoint) {
    std::vector<WorkPoint> ring;
    for (int i = 0; i < 72; ++i) ring.push_back({30000 * std::cos(i * 0.0872665), 30000 * std::sin(i * 0.0872665)});
    ring.push_back(ring.front());
    const auto kept = SimplifyPolyline(ring, 1000);
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(kept.front().x, kept.back().x);
    EXPECT_EQ(kept.front().y, kept.back().y);
    for (const WorkPoint& p : ring) EXPECT_LE(DistanceToPolyline(p, kept), 1000 * (1 + 1e-9));
}

TEST(SimplifyPolyline, ClosedTrackAlongOneParallelKeepsItsFarEnd) {
    // Out east along one latitude and back: the lowest and the highest point are one point.
    const std::vector<WorkPoint> ring{{0, 0}, {50000, 0}, {100000, 0}, {50000, 0}, {0, 0}};
    const auto kept = SimplifyPolyline(ring, 1000);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].x, 100000);
    for (const WorkPoint& p : ring) EXPECT_LE(DistanceToPolyline(p, kept), 1000 * (1 + 1e-9));
}

class TrackToRouteTest : public StoreTest {};

// Coordinates are in 1/600000 degree, so 30000 is 3 minutes of latitude, or 3 NM. Since each inner
// point is a sharp turn, the limit of 500 has to cut the route down, not the straightness of the
// track.
TEST_F(TrackToRouteTest, ZigzagTrackBecomesARouteOfAtMost500Points) {
    Open();
    IdRecord track = Header(kKindTrack, 9001, 59 * 600000, 10 * 600000);
    track.count = 1200;
    ASSERT_EQ(Add(track), 0);
    // Groups the 1200 inserts; they are committed before the conversion reads them.
    StoreTransaction points(db->Engine());
    for (uint16_t n = 1; n <= 1200; ++n) {
        PointRecord p;
        p.id = track.id;
        p.number = n;
        p.lat = 59 * 600000 + (n % 2) * 30000;  // every point a turn of 3 NM
        p.lon = 10 * 600000 + n * 2000;
        ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
    }
    ASSERT_TRUE(points.Commit());
    const int32_t id = SimplifyDrawnObject(*db, track, 10, now);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(HasHeader(kKindRoute, id));
    EXPECT_EQ(CountPoints(id), 500);
    PointRecord first;
    auto& e = db->Engine();
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, id, 1), rec::Bytes(first)), 0);
    // Point numbers start at 1, and odd ones carry the northern offset, so the route must begin at
    // that offset.
    EXPECT_EQ(first.lat, 59 * 600000 + 30000);
    EXPECT_NEAR(first.lon, 10 * 600000 + 2000, 1);
}

// The header claims ten points but none are stored. The conversion must go by the stored points
// and return 0, the id that stands for no route.
TEST_F(TrackToRouteTest, TrackWithoutPointsGivesNoRoute) {
    Open();
    IdRecord track = Header(kKindTrack, 9002, 59 * 600000, 10 * 600000);
    track.count = 10;
    ASSERT_EQ(Add(track), 0);
    EXPECT_EQ(SimplifyDrawnObject(*db, track, 10, now), 0);
}

}  // namespace
}  // namespace korvan::objects::test
