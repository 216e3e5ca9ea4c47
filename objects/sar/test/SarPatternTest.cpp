// Search patterns: each leg's length and course against the hand-laid figure, measured back
// with the inverse geodesic.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/sar/SarPattern.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {
namespace {

const ce::GeoPoint kStart{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.2)};

struct Leg {
    double nm;
    double courseDeg;
};

std::vector<Leg> LegsOf(const std::vector<ce::GeoPoint>& points)
{
    std::vector<Leg> legs;
    for (size_t i = 1; i < points.size(); ++i) {
        double nm = 0, rad = 0;
        ce::geo::InvPosComputation(points[i - 1], points[i], &nm, &rad);
        double deg = ce::geo::rad2deg(rad);
        if (deg < 0) deg += 360;
        legs.push_back({nm, deg});
    }
    return legs;
}

double CourseDiff(double a, double b) { return std::remainder(a - b, 360.0); }

double DistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double nm = 0;
    ce::geo::InvPosComputation(a, b, &nm, nullptr);
    return nm;
}

TEST(SarPatternTest, LegLengthsAndCoursesOfEachPattern)
{
    const struct Case {
        const char* legend;
        SarSettings settings;
        std::vector<Leg> legs;  // expected lengths and initial courses
    } cases[] = {
        {"sector, one figure: out, across, back through the start ...",
         {SarType::Sector, 40, 10, 1, 10},
         {{1, 40}, {1, 160}, {2, 280}, {1, 40}, {2, 160}, {1, 280}, {1, 40}}},
        {"expanding square D D 2D 2D, turning to starboard from 350",
         {SarType::ExtendedSquare, 350, 5, 1, 10},
         {{0.5, 350}, {0.5, 80}, {1.0, 170}, {1.0, 260}}},
        {"parallel: half the width to port, then D, W, D, W",
         {SarType::Parallel, 0, 5, 2, 20},
         {{1.0, 270}, {0.5, 0}, {2.0, 90}, {0.5, 0}, {2.0, 270}}},
        {"parallel on a westerly axis: the port side is south",
         {SarType::Parallel, 270, 3, 1, 11},
         {{0.55, 180}, {0.3, 270}, {1.1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        const std::vector<ce::GeoPoint> points = BuildSarPattern(c.settings, kStart);
        ASSERT_EQ(points.size(), c.legs.size() + 1);
        EXPECT_EQ(points.front(), kStart);
        const std::vector<Leg> legs = LegsOf(points);
        for (size_t i = 0; i < legs.size(); ++i) {
            SCOPED_TRACE("leg " + std::to_string(i + 1));
            EXPECT_NEAR(legs[i].nm, c.legs[i].nm, 1e-4);
            // Courses of legs of a few miles at 59 N drift by well under a tenth of a degree.
            EXPECT_NEAR(CourseDiff(legs[i].courseDeg, c.legs[i].courseDeg), 0, 0.1);
        }
    }
}

TEST(SarPatternTest, PointCountsAndWhereTheFiguresEnd)
{
    const struct {
        SarType type;
        int iterations;
        size_t points;
    } rows[] = {
        {SarType::Sector, 1, 8},          {SarType::Sector, 2, 15},          {SarType::Sector, 100, 15},
        {SarType::ExtendedSquare, 1, 5},  {SarType::ExtendedSquare, 7, 29},  {SarType::Parallel, 1, 4},
        {SarType::Parallel, 5, 12},       {SarType::Qrs, 16, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << int(r.type) << " iterations " << r.iterations);
        const SarSettings s{r.type, 120, 10, r.iterations, 10};
        const std::vector<ce::GeoPoint> points = BuildSarPattern(s, kStart);
        EXPECT_EQ(points.size(), r.points);
        if (r.type == SarType::Sector) {
            EXPECT_LT(DistanceNm(points.back(), kStart), 0.01) << "back at the start";
        }
    }
    // The second sector figure is turned 30 degrees: its first leg leaves the start at 150.
    const std::vector<Leg> legs = LegsOf(BuildSarPattern({SarType::Sector, 120, 10, 2, 10}, kStart));
    ASSERT_EQ(legs.size(), 14u);
    EXPECT_NEAR(CourseDiff(legs[7].courseDeg, 150), 0, 0.1);
    EXPECT_NEAR(legs[7].nm, 1.0, 1e-4);
    // Every outer corner of a sector lies D from the start (within the meridians' convergence:
    // each leg keeps the true course it was given at its turning point).
    const std::vector<ce::GeoPoint> sector = BuildSarPattern({SarType::Sector, 0, 20, 2, 10}, kStart);
    for (size_t i : {1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u, 11u, 12u, 13u}) EXPECT_NEAR(DistanceNm(sector[i], kStart), 2.0, 0.02) << i;
}

TEST(SarPatternTest, ParallelTracksKeepTheirSpacingAcrossTheAntimeridian)
{
    const ce::GeoPoint start{ce::geo::deg2nrm(179.99), ce::geo::deg2nrm(-45.0)};
    const std::vector<ce::GeoPoint> points = BuildSarPattern({SarType::Parallel, 90, 10, 3, 40}, start);
    ASSERT_EQ(points.size(), 8u);
    // Tracks 1 NM apart along the axis: points 1, 2, 5, 6 are the port ends at 0, 1, 2, 3 NM east.
    EXPECT_NEAR(DistanceNm(points[1], points[2]), 1.0, 2e-3);
    EXPECT_NEAR(DistanceNm(points[2], points[5]), 1.0, 2e-3);
    EXPECT_NEAR(DistanceNm(points[5], points[6]), 1.0, 2e-3);
    EXPECT_NEAR(DistanceNm(points[2], points[3]), 4.0, 1e-3) << "a full crossing of the field";
    EXPECT_LT(ce::geo::nrm2deg(points[6].lon), -179.9) << "east of 180 the longitude is west";
}

}  // namespace
}  // namespace korvan::objects
