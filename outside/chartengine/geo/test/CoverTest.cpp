/*
 * Exercises overlap tests, covers and polygon chains on the wrapped 32-bit longitude circle,
 * mostly where a shape meets the 180th meridian. A rectangle whose west is greater than its east
 * runs eastward over 180, while a cover holds such a shape as two pieces split there. The cover
 * tests therefore look at the stored pieces, at cross on them, and at calc, which joins them into
 * one bounding rectangle again. The chain tests take the same path from points to a rectangle or a
 * cover.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

// The 180th meridian itself: 180 and -180 degrees both convert to this value, and kMax is the unit
// just west of it.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

int32_t d(double deg) { return deg2nrm(deg); }
GeoRect rect(double w, double s, double e, double n) { return {d(w), d(s), d(e), d(n)}; }
GeoPoint pt(double lon, double lat) { return {d(lon), d(lat)}; }

TEST(Cross, RectanglesAcross180)
{
    const GeoRect across = rect(170, -10, -170, 10);  // 170 E over 180 to 170 W
    struct Case {
        const char* what;
        GeoRect a, b;
        bool overlap;
    };
    // Edges belong to a rectangle, so touching counts as overlap. Latitude doesn't wrap as
    // longitude does: south 10 with north 5 is an empty range, whereas west 170 with east -170 is
    // 20 degrees wide.
    const Case cases[] = {
        {"plain overlap", rect(0, 0, 10, 10), rect(5, 5, 15, 15), true},
        {"apart in longitude", rect(0, 0, 10, 10), rect(11, 0, 20, 10), false},
        {"apart in latitude", rect(0, 0, 10, 10), rect(0, 11, 10, 20), false},
        {"touching edges", rect(0, 0, 10, 10), rect(10, 10, 20, 20), true},
        {"inside, east of 180", across, rect(175, 0, 178, 5), true},
        {"inside, west of 180", across, rect(-175, 0, -172, 5), true},
        {"far side of the globe", across, rect(10, 0, 20, 5), false},
        {"just west of it", across, rect(160, 0, 169.9, 5), false},
        {"both across 180", across, rect(179, 5, -179, 20), true},
        {"straddling it from the west", across, rect(-175, -5, 0, 5), true},
        {"containing it", across, rect(100, -20, -100, 20), true},
        {"world and 180 line", kWorldRect, GeoRect{kMin, 0, kMin, 0}, true},
        {"world and anything", kWorldRect, rect(-1, -1, 1, 1), true},
        {"empty latitude range", GeoRect{0, 10, 0, 5}, kWorldRect, false},
        {"one unit short of the circle", GeoRect{d(10), 0, d(10) - 1, 0}, rect(9.99, 0, 9.99, 0), true},
    };
    // Overlap is symmetric, so each pair is tried both ways; a wrap handled for one argument alone
    // would show up in the swapped call.
    for (const Case& c : cases) {
        EXPECT_EQ(cross(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(cross(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Cross, PointInRectangleAcross180)
{
    const GeoRect across = rect(170, -10, -170, 10);
    struct Case {
        GeoPoint p;
        GeoRect r;
        bool inside;
    };
    // The four edges count as inside; 0.01 degree beyond the east or north edge is already
    // outside.
    const Case cases[] = {
        {GeoPoint{kMin, 0}, across, true},  // on the 180th meridian
        {pt(179.99, 10), across, true},     // on the north edge
        {pt(-170, -10), across, true},      // on the south-east corner
        {pt(-169.99, 0), across, false},
        {pt(0, 0), across, false},
        {pt(175, 10.01), across, false},
        {GeoPoint{kMin, 0}, kWorldRect, true},
        {pt(5, 5), rect(0, 0, 10, 10), true},
        {pt(-5, 5), rect(0, 0, 10, 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(cross(c.p, c.r), c.inside) << nrm2deg(c.p.lon) << "," << nrm2deg(c.p.lat);
}

TEST(Cross, CoversAcross180)
{
    const GeoCover across(rect(170, -10, -170, 10));
    ASSERT_EQ(across.rects().size(), 2u);  // kept as two pieces
    EXPECT_TRUE(cross(across, rect(175, 0, 176, 1)));
    EXPECT_TRUE(cross(across, rect(-175, 0, -174, 1)));
    EXPECT_TRUE(cross(across, GeoRect{kMin, 0, kMin, 0}));
    EXPECT_FALSE(cross(across, rect(0, 0, 1, 1)));

    EXPECT_TRUE(cross(across, GeoCover(rect(-171, 5, -160, 20))));
    EXPECT_TRUE(cross(GeoCover(rect(179, -1, -179, 1)), across));
    // This one starts 10 degrees east of the first cover's east edge and runs through Greenwich to
    // 160 E, so it never reaches 180.
    EXPECT_FALSE(cross(across, GeoCover(rect(-160, 5, 160, 20))));  // the other way round the globe
    EXPECT_FALSE(cross(across, GeoCover()));
    EXPECT_FALSE(cross(GeoCover(), kWorldRect));
}

TEST(GeoCover, AddKeepsOrderedMergedIntervals)
{
    // Added out of order on purpose: 15..30 overlaps 10..20 and they become 10..30, while 40..50
    // stays apart.
    GeoCover c;
    c.add(rect(40, 0, 50, 0));
    c.add(rect(10, 0, 20, 0));
    c.add(rect(15, 0, 30, 0));
    c.add(rect(12, 0, 13, 0));  // already held
    c.add(GeoRect{0, 5, 0, 4});  // empty
    EXPECT_EQ(c.rects(), (std::vector<GeoRect>{rect(10, 0, 30, 0), rect(40, 0, 50, 0)}));

    // Bounds are whole units and inclusive, so an interval starting one unit after another's end
    // leaves nothing between them and must merge.
    c.add(GeoRect{d(30) + 1, 0, d(40) - 1, 0});  // touching on both sides closes the gap
    EXPECT_EQ(c.rects(), (std::vector<GeoRect>{rect(10, 0, 50, 0)}));

    // An interval across 180 is held as its two pieces; the first begins at 180 W.
    c.asn(rect(175, 0, -175, 0));
    // asn drops what the cover held before. The pieces are ordered by signed west, which puts the
    // one starting at kMin first although it lies east of the other.
    EXPECT_EQ(c.rects(), (std::vector<GeoRect>{{kMin, 0, d(-175), 0}, {d(175), 0, kMax, 0}}));
}

TEST(GeoCover, IntersectWithRectangle)
{
    GeoCover c(kWorldRect);
    c.mul(rect(170, -10, -170, 10));
    EXPECT_EQ(c.rects(), (std::vector<GeoRect>{{kMin, d(-10), d(-170), d(10)}, {d(170), d(-10), kMax, d(10)}}));
    // Of the two pieces, 180 W..170 W is cut to 175 W..170 W and latitudes 0..10; the piece from
    // 170 E shares no longitude with the rectangle and goes.
    c.mul(rect(-175, 0, 0, 20));
    EXPECT_EQ(c.rects(), (std::vector<GeoRect>{rect(-175, 0, -170, 10)}));
    c.mul(rect(0, 0, 10, 10));
    EXPECT_TRUE(c.empty());
}

TEST(GeoCover, BoundingRectangleAndFlags)
{
    GeoRect r{};
    EXPECT_EQ(GeoCover().calc(r), kCoverEmpty);

    EXPECT_EQ(GeoCover(rect(1, 2, 3, 4)).calc(r), kCoverHasRect);
    EXPECT_EQ(r, rect(1, 2, 3, 4));

    // The two pieces of one rectangle over 180 don't raise kCoverSeveralRects.
    EXPECT_EQ(GeoCover(rect(170, -10, -170, 10)).calc(r), kCoverHasRect | kCoverCrosses180);
    EXPECT_EQ(r, rect(170, -10, -170, 10));

    GeoCover two(rect(0, 0, 10, 10));
    two.add(rect(20, -5, 30, 5));
    EXPECT_EQ(two.calc(r), kCoverHasRect | kCoverSeveralRects);
    EXPECT_EQ(r, rect(0, -5, 30, 10));

    // Two patches either side of 180: the bounding rectangle goes over 180, not round the world.
    GeoCover sides(rect(175, 0, 178, 1));
    sides.add(rect(-179, 2, -176, 3));
    EXPECT_EQ(sides.calc(r), kCoverHasRect | kCoverCrosses180 | kCoverSeveralRects);
    // Over 180 the span from 175 E to 176 W is 9 degrees; from 179 W eastward to 178 E it would be
    // 357.
    EXPECT_EQ(r, rect(175, 0, -176, 3));

    // Masked, so that the test leaves open which other flags a whole-world cover sets.
    EXPECT_EQ(GeoCover(kWorldRect).calc(r) & (kCoverHasRect | kCoverAllLongitudes), kCoverHasRect | kCoverAllLongitudes);
    EXPECT_TRUE(coversAllLongitudes(r));
}

TEST(GeoPolygon, CoverOfAChain)
{
    TGeoPolygone chain;
    GeoRect r{1, 2, 3, 4};
    // A chain without points has no cover: the call reports false and leaves the rectangle as it
    // was.
    EXPECT_FALSE(chain.calcCover(r));
    EXPECT_EQ(r, (GeoRect{1, 2, 3, 4}));

    for (auto p : {pt(10, 5), pt(20, -3), pt(15, 8)}) chain.add(p);
    // ASSERT rather than EXPECT: r is reused, and after a failure the comparison would read a
    // stale rectangle.
    ASSERT_TRUE(chain.calcCover(r));
    EXPECT_EQ(r, rect(10, -3, 20, 8));

    // A leg over 180 degrees takes the short way.
    chain.clear();
    chain.add(pt(179, 1));
    chain.add(pt(-178, 2));
    ASSERT_TRUE(chain.calcCover(r));
    EXPECT_EQ(r, rect(179, 1, -178, 2));
    GeoCover c;
    chain.calcCover(c);
    EXPECT_EQ(c.rects().size(), 2u);
    EXPECT_TRUE(cross(c, GeoRect{kMin, d(1.5), kMin, d(1.5)}));
    EXPECT_FALSE(cross(c, rect(0, 1, 1, 2)));

    // A chain right round the globe covers every longitude.
    chain.clear();
    // Each leg is 120 degrees the short way, the middle one over 180, and together they make the
    // full 360.
    for (auto p : {pt(0, 0), pt(120, 0), pt(-120, 0), pt(0, 0)}) chain.add(p);
    ASSERT_TRUE(chain.calcCover(r));
    EXPECT_TRUE(coversAllLongitudes(r));

    chain.clear();
    chain.add(pt(7, 7));
    ASSERT_TRUE(chain.calcCover(r));
    EXPECT_EQ(r, rect(7, 7, 7, 7));
}

}  // namespace
}  // namespace ce::geo
