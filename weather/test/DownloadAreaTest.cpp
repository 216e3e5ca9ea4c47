// The arithmetic of a weather data request: model coverages as chart rectangles, area sizes,
// the part of the chart window within a coverage, and the estimated download size.

#include <gtest/gtest.h>

#include <limits>

#include "outside/chartengine/geo/Units.h"
#include "weather/window/DownloadArea.h"
#include "weatherdownload/WeatherSub.h"

namespace korvan::weather {
namespace {

using ce::geo::deg2nrm;

// Takes west, south, east, north, whereas CoverageRect takes north, south, west, east; mixing up
// the two orders compiles without complaint.
ce::GeoRect Degrees(double west, double south, double east, double north)
{
    return {deg2nrm(west), deg2nrm(south), deg2nrm(east), deg2nrm(north)};
}

TEST(DownloadArea, AWorldWideCoverageKeepsInsideTheDateLine)
{
    // 180° lies one step beyond the largest signed 32-bit value and would wrap to the west side.
    // The east edge is therefore held at the maximum and the west edge at its negative, which
    // keeps west below east.
    const ce::GeoRect world = CoverageRect(80, -80, -180, 180);
    EXPECT_EQ(uint32_t(world.west), 0x80000001u);
    EXPECT_EQ(world.east, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(world.south, deg2nrm(-80));
    EXPECT_EQ(world.north, deg2nrm(80));
    EXPECT_NEAR(GeoRectAreaSqDeg(world), 360.0 * 160.0, 1e-3);
    EXPECT_EQ(CoverageRect(60, 40, -10, 30), Degrees(-10, 40, 30, 60)) << "other edges as they are";
}

TEST(DownloadArea, AnAreaAcrossTheDateLineIsMeasuredEastwards)
{
    // East is numerically smaller than west here, so the width has to wrap: from 170 to -170 is
    // 20°, not -340°.
    EXPECT_NEAR(GeoRectAreaSqDeg(Degrees(170, 10, -170, 20)), 20.0 * 10.0, 1e-4);
    EXPECT_NEAR(GeoRectAreaSqDeg(Degrees(-10, 40, 30, 60)), 40.0 * 20.0, 1e-4);
}

TEST(DownloadArea, TheChartWindowIsCutToTheModelsCoverage)
{
    const ce::GeoRect coverage = Degrees(-20, 30, 20, 70);
    EXPECT_EQ(AreaWithinCoverage(Degrees(-5, 40, 5, 50), coverage), Degrees(-5, 40, 5, 50)) << "inside: as it is";
    EXPECT_EQ(AreaWithinCoverage(Degrees(10, 60, 40, 80), coverage), Degrees(10, 60, 20, 70)) << "the overlap only";
    // The latitudes overlap between 60 and 70; the longitudes do not, and that alone must leave no
    // area.
    EXPECT_FALSE(AreaWithinCoverage(Degrees(40, 60, 50, 80), coverage)) << "no data there";
    // The result is measured instead of compared edge by edge, because the world coverage stops
    // just short of 180°.
    const std::optional<ce::GeoRect> pacific = AreaWithinCoverage(Degrees(170, 10, -170, 20), CoverageRect(80, -80, -180, 180));
    ASSERT_TRUE(pacific);
    EXPECT_NEAR(GeoRectAreaSqDeg(*pacific), 200.0, 0.01) << "across the date line within a world-wide model";
    // An area of no width or no height, or one that only touches the coverage's edge, is no area.
    EXPECT_FALSE(AreaWithinCoverage(Degrees(5, 40, 5, 50), coverage)) << "no width";
    EXPECT_FALSE(AreaWithinCoverage(Degrees(-5, 45, 5, 45), coverage)) << "no height";
    // The shared edge at 20° would give an overlap of zero width.
    EXPECT_FALSE(AreaWithinCoverage(Degrees(20, 40, 30, 50), coverage)) << "touching the east edge";
}

ce::GeoPoint At(double lon, double lat) { return {deg2nrm(lon), deg2nrm(lat)}; }

// Latitudes are simply ordered. Longitudes have two possible spans, and the shorter one decides
// which corner becomes west, whichever was set first.
TEST(DownloadArea, TwoCornersSpanTheShorterWayInLongitude)
{
    EXPECT_EQ(AreaOfCorners(At(5, 50), At(-5, 40)), Degrees(-5, 40, 5, 50)) << "any corner first";
    EXPECT_EQ(AreaOfCorners(At(-5, 40), At(5, 50)), Degrees(-5, 40, 5, 50));
    EXPECT_EQ(AreaOfCorners(At(170, 10), At(-170, 20)), Degrees(170, 10, -170, 20)) << "across 180°, 20° wide";
    EXPECT_EQ(AreaOfCorners(At(-170, 20), At(170, 10)), Degrees(170, 10, -170, 20));
    // From -100 eastwards to 70 is 170°, the other way round 190°, so no wrap is wanted even
    // though the span is nearly half the globe.
    EXPECT_EQ(AreaOfCorners(At(-100, 20), At(70, 10)), Degrees(-100, 10, 70, 20)) << "170° eastwards, not 190°";
}

TEST(DownloadArea, TheDraggedCornerStaysInsideTheCoverage)
{
    const ce::GeoRect coverage = Degrees(-20, 30, 20, 70);
    EXPECT_EQ(PointWithinCoverage(At(5, 50), coverage), At(5, 50)) << "inside: as it is";
    // Longitude and latitude are limited separately, so a point outside in both lands on the
    // corner.
    EXPECT_EQ(PointWithinCoverage(At(30, 80), coverage), At(20, 70));
    EXPECT_EQ(PointWithinCoverage(At(-25, 10), coverage), At(-20, 30));
    // The distance is measured around the globe: 179 is 159° from the east edge at 20 and 161°
    // from the west edge at -20. At -170 the west edge is nearer, 150° against 170°.
    EXPECT_EQ(PointWithinCoverage(At(179, 50), coverage), At(20, 50)) << "the nearer edge";
    EXPECT_EQ(PointWithinCoverage(At(-170, 50), coverage), At(-20, 50));
    const ce::GeoRect pacific = Degrees(160, -10, -160, 10);
    EXPECT_EQ(PointWithinCoverage(At(-175, 0), pacific), At(-175, 0)) << "inside a coverage across 180°";
    EXPECT_EQ(PointWithinCoverage(At(150, 0), pacific), At(160, 0));
    EXPECT_EQ(PointWithinCoverage(At(-150, 0), pacific), At(-160, 0));
    const ce::GeoRect world = CoverageRect(80, -80, -180, 180);
    // The longitude is already covered and stays; only the latitude is brought down from 85 to 80.
    EXPECT_EQ(PointWithinCoverage(At(179.9, 85), world), At(179.9, 80));
}

TEST(DownloadArea, TheEstimateCountsTheCheckedParametersOverTheSteps)
{
    weatherdownload::WeatherSub_Product product;
    product.Objects[1] = {"Wind", "", 8, 1024, 1};
    product.Objects[2] = {"Pressure", "", 2, 512, 2};
    // 2 days at 6 hours: 8 steps; 100 x 8 x 8 + 1024 bytes.
    EXPECT_DOUBLE_EQ(EstimatedSizeKb(product, 2, 6, {1}, 100, false), 7.25);
    // With the last argument set, the same request comes out 56 kB larger.
    EXPECT_DOUBLE_EQ(EstimatedSizeKb(product, 2, 6, {1}, 100, true), 63.25);
    // Pressure adds 100 x 2 x 8 + 512 = 2112 bytes, or 2.0625 kB; the unknown number 99 must be
    // skipped without creating an entry's worth of size.
    EXPECT_DOUBLE_EQ(EstimatedSizeKb(product, 2, 6, {1, 2, 99}, 100, false), 7.25 + (100 * 2 * 8 + 512) / 1024.0)
        << "a parameter the model does not have counts nothing";
    EXPECT_DOUBLE_EQ(EstimatedSizeKb(product, 2, 6, {}, 100, false), 0);
    // A step of 0 hours must not be divided by; it counts as no steps, leaving the 1024 bytes of
    // the header.
    EXPECT_DOUBLE_EQ(EstimatedSizeKb(product, 1, 0, {1}, 100, false), 1.0) << "no time step: the header only";
}

}  // namespace
}  // namespace korvan::weather
