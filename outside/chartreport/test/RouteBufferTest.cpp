/*
 * Checks which pieces of a route RouteBuffer finds within the buffer of a cell's area. Areas come
 * from a rectangle or from a coverage array, and most tests ask through Reached only whether some
 * piece comes near enough. Distances are bracketed by one buffer just above and one just below the
 * true value. The last test looks at the piece numbers themselves, which the report uses to
 * compare scales place by place.
 */
#include "outside/chartreport/RouteBuffer.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"

namespace korvan::chartreport {
namespace {

ce::GeoPoint At(double lonDeg, double latDeg) { return ce::geo::toGeoPoint(lonDeg, latDeg); }
ce::GeoRect Box(double w, double s, double e, double n) { return {At(w, s).lon, At(w, s).lat, At(e, n).lon, At(e, n).lat}; }
constexpr double kMinute = 1.0 / 60;  // a nautical mile of latitude

bool Reached(const std::vector<ce::GeoPoint>& route, double bufferNm, const Area& area)
{
    return !RouteBuffer(route, bufferNm).PiecesReached(area).empty();
}

// A cell of 10' x 10' at 38 N 76 W.
const Area kCell = AreaFromRect(Box(-76.0, 38.0, -76.0 + 10 * kMinute, 38.0 + 10 * kMinute));

TEST(RouteBufferTest, ACellIsReachedWithinTheBufferOfALeg)
{
    // Legs running east 2 miles north and 2 miles south of the cell.
    const double north = 38.0 + 12 * kMinute, south = 38.0 - 2 * kMinute;
    // Both legs overhang the cell to the west and east, so the nearest point lies along the leg
    // and not at an end.
    const std::vector<ce::GeoPoint> above{At(-76.2, north), At(-75.7, north)};
    const std::vector<ce::GeoPoint> below{At(-76.2, south), At(-75.7, south)};
    EXPECT_TRUE(Reached(above, 2.1, kCell));
    EXPECT_FALSE(Reached(above, 1.9, kCell));
    EXPECT_TRUE(Reached(below, 2.1, kCell));
    EXPECT_FALSE(Reached(below, 1.9, kCell));
    // A leg that ends 1.5 miles short of the cell's west side (1.5' of longitude is 1.18 miles there).
    const std::vector<ce::GeoPoint> shortLeg{At(-76.5, 38.1), At(-76.0 - 1.5 * kMinute, 38.1)};
    // The buffers bracket 1.18 miles, which is 1.5 x cos 38.1. Without the shrinking of longitude
    // the gap would be 1.5 and the first check would fail.
    EXPECT_TRUE(Reached(shortLeg, 1.3, kCell));
    EXPECT_FALSE(Reached(shortLeg, 1.0, kCell));
}

TEST(RouteBufferTest, ALegThroughOrInsideTheCellReachesItWithoutBuffer)
{
    EXPECT_TRUE(Reached({At(-76.1, 38.05), At(-75.7, 38.1)}, 0, kCell)) << "through";
    // This leg crosses no side of the cell, so a test for crossings alone would miss it.
    EXPECT_TRUE(Reached({At(-75.95, 38.05), At(-75.9, 38.1)}, 0, kCell)) << "inside";
    EXPECT_TRUE(Reached({At(-75.95, 38.05)}, 0, kCell)) << "a route of one point inside";
    EXPECT_FALSE(Reached({At(-75.95, 38.5)}, 1, kCell)) << "one point far off";
    EXPECT_FALSE(Reached({}, 100, kCell)) << "no points";
}

TEST(RouteBufferTest, AHoleOfTheCellIsNotTheCell)
{
    // A cell of 1 x 1 degree with a hole of 0.6 x 0.6 degrees in its middle.
    const ce::GeoRect outer = Box(-76, 38, -75, 39), hole = Box(-75.8, 38.2, -75.2, 38.8);
    // One polygon with one hole; each ring is its point count followed by its points, longitude
    // first, unlike the route array of a report request.
    const std::vector<int32_t> coverage{0, 1, 1,
                                        4, outer.west, outer.south, outer.east, outer.south, outer.east, outer.north, outer.west, outer.north,
                                        4, hole.west, hole.south, hole.east, hole.south, hole.east, hole.north, hole.west, hole.north};
    const Area area = AreaFromCoverage(coverage, outer);
    ASSERT_EQ(area.rings.size(), 2u);
    EXPECT_TRUE(area.rings[1].hole);
    // The nearest sides of the hole are the west and east ones, 0.25 degrees or about 11.7 miles
    // away, so a buffer of 1 misses them and 12 reaches them.
    EXPECT_FALSE(Reached({At(-75.55, 38.45), At(-75.45, 38.55)}, 1, area)) << "in the hole, far from its outline";
    EXPECT_TRUE(Reached({At(-75.55, 38.45), At(-75.45, 38.55)}, 12, area)) << "the outline within 12 miles";
    EXPECT_TRUE(Reached({At(-75.9, 38.1)}, 0, area)) << "in the cell beside the hole";
}

TEST(RouteBufferTest, ACoverageWithoutPolygonsIsTheCellsRectangle)
{
    const ce::GeoRect bounds = Box(-76, 38, -75, 39);
    // No data, no polygon, a ring of two points that encloses nothing, and a ring that claims 99
    // points but holds one pair all fall back to the bounds.
    for (const std::vector<int32_t>& coverage : {std::vector<int32_t>{}, {0, 0}, {0, 1, 0, 2, bounds.west, bounds.south, bounds.east, bounds.north},
                                                 {0, 1, 0, 99, 1, 2}}) {
        const Area area = AreaFromCoverage(coverage, bounds);
        ASSERT_EQ(area.rings.size(), 1u);
        EXPECT_EQ(area.rings[0].points.size(), 4u);
        EXPECT_TRUE(Reached({At(-75.5, 38.5)}, 0, area));
    }
}

TEST(RouteBufferTest, TheBufferReachesAcrossThe180thMeridian)
{
    const Area east = AreaFromRect(Box(179.9, -17, 180, -16));
    EXPECT_TRUE(Reached({At(-179.99, -16.5), At(-179.5, -16.5)}, 1, east)) << "0.6 miles east of it";
    EXPECT_FALSE(Reached({At(-179.9, -16.5), At(-179.5, -16.5)}, 1, east)) << "6 miles east of it";
    // The leg is taken the short way, one degree over the meridian; the long way round would miss
    // the cell.
    EXPECT_TRUE(Reached({At(179.5, -16.5), At(-179.5, -16.5)}, 0, east)) << "a leg over the meridian";
}

TEST(RouteBufferTest, LegsAreCutIntoPiecesAlongTheirTrack)
{
    const RouteBuffer route({At(0, 0), At(1, 0), At(1, 0.5)}, 1);  // 60.1 and 29.9 miles
    // The counts fit pieces of at most 5 miles, rounded up: 60.1 / 5 gives 13 and 29.9 / 5 gives
    // 6.
    EXPECT_EQ(route.PieceCount(), 13u + 6u);
    const Area westEnd = AreaFromRect(Box(-0.1, -0.1, 0.01, 0.1)), corner = AreaFromRect(Box(0.99, -0.1, 1.1, 0.01));
    EXPECT_EQ(route.PiecesReached(westEnd), (std::vector<size_t>{0}));
    // Numbering runs on over the legs, so the corner touches the last piece of the first leg, 12,
    // and the first of the second, 13.
    EXPECT_EQ(route.PiecesReached(corner), (std::vector<size_t>{12, 13}));
}

}  // namespace
}  // namespace korvan::chartreport
