// Grids, missing points, time steps and directions of made forecast files.
#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/test/GribFixtures.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::S_OK;
using test::GribMessage;

// A smooth field away from the longitude seam: kelvin.
double field(double lat, double lon)
{
    const double l = std::fmod(lon + 360.0, 360.0);
    return 270.0 + 0.3 * lat + 0.05 * std::abs(l - 180.0);
}

struct GridCase {
    const char* name;
    GribMessage message;
};

std::filesystem::path sharedLambert()
{
    return korvan::test::sharedDataFile("grib/no-radius-shapeOfEarth-7.grb2");
}

TEST(GribGrids, ValuesAtTheGridPointsOfEveryGridKind)
{
    korvan::test::TempProgramFolder home;
    std::vector<GridCase> cases{
        {"regular Gaussian", {"regular_gg_sfc_grib2", {}, {}, {{"bitsPerValue", 24}}, {}, field}},
        {"reduced Gaussian", {"reduced_gg_pl_32_grib2", {}, {}, {{"bitsPerValue", 24}}, {}, field}},
        {"regular lat/lon scanning south to north",
         {"regular_ll_sfc_grib2",
          {},
          {},
          {{"bitsPerValue", 24}, {"jScansPositively", 1}},
          {{"latitudeOfFirstGridPointInDegrees", 0.0}, {"latitudeOfLastGridPointInDegrees", 60.0}},
          field}},
        // (ecCodes 2.28 walks polar stereographic grids northwards along j whatever the scanning
        // flag says; the files of the weather services scan that way and say so)
        {"south polar stereographic",
         {"polar_stereographic_sfc_grib2",
          {},
          {},
          {{"bitsPerValue", 24}, {"projectionCentreFlag", 128}, {"jScansPositively", 1}},
          {{"latitudeOfFirstGridPointInDegrees", -30.0}, {"LaDInDegrees", -60.0}, {"DxInMetres", 250000.0},
           {"DyInMetres", 250000.0}},
          field}},
    };
    if (!sharedLambert().empty())
        cases.push_back({"Lambert on an oblate earth",
                         {{}, sharedLambert(), {}, {{"discipline", 0}, {"parameterCategory", 0}, {"parameterNumber", 0}, {"bitsPerValue", 24}}, {}, field}});
    for (const GridCase& c : cases) {
        const std::filesystem::path file = home / "grid.grib";
        ASSERT_TRUE(test::writeGrib(file, {c.message})) << c.name;
        // ecCodes' iterator pairs the positions of some grids with their values in another
        // order, so the positions are checked against the function the values were made with
        const std::vector<test::GridPoint> points = test::gridPoints(file);
        ASSERT_GT(points.size(), 10u) << c.name;
        const GribDecodeResult r = decodeGribFile(file);
        ASSERT_EQ(r.code, S_OK) << c.name << ": " << r.detail;
        ASSERT_EQ(r.forecast->layers.size(), 1u) << c.name;
        const ForecastLayer& layer = r.forecast->layers[0];
        EXPECT_EQ(layer.weatherClass(), kTemperature) << c.name;
        for (size_t i = 0; i < 10; ++i) {
            const test::GridPoint& p = points[(points.size() - 1) * i / 9];
            const std::optional<double> v = layer.value(kAttrTemperature, p.lat, p.lon, layer.firstTimeUtc());
            ASSERT_TRUE(v) << c.name << " at " << p.lat << " " << p.lon;
            EXPECT_NEAR(*v, field(p.lat, p.lon), 1e-3) << c.name << " at " << p.lat << " " << p.lon;
        }
    }
}

TEST(GribGrids, BetweenGridPointsTheValueIsBilinearAndMissingPointsAreLeftOut)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "ll.grib";
    // 16 x 31 points 2 degrees apart from 60N 0E to 0N 30E; the point at 50N 4E is missing
    const auto f = [](double lat, double lon) { return 280.0 + lat - 2 * lon; };
    const auto values = [&](double lat, double lon) { return (lat == 50 && lon == 4) ? 9999.0 : f(lat, lon); };
    ASSERT_TRUE(test::writeGrib(file, {{"regular_ll_sfc_grib2", {}, {}, {{"bitsPerValue", 24}, {"bitmapPresent", 1}}, {}, values}}));
    const GribDecodeResult r = decodeGribFile(file);
    ASSERT_EQ(r.code, S_OK) << r.detail;
    const ForecastLayer& layer = r.forecast->layers.at(0);
    const double t = layer.firstTimeUtc();
    EXPECT_NEAR(*layer.value(kAttrTemperature, 55, 3, t), f(55, 3), 1e-3);
    EXPECT_NEAR(*layer.value(kAttrTemperature, 0, 30, t), f(0, 30), 1e-3) << "the last corner";
    EXPECT_FALSE(layer.value(kAttrTemperature, 50, 4, t));
    // a cell with the missing corner: the three others
    EXPECT_NEAR(*layer.value(kAttrTemperature, 51, 5, t), (f(52, 4) + f(52, 6) + f(50, 6)) / 3.0, 1e-3);
    EXPECT_FALSE(layer.value(kAttrTemperature, 61, 2, t)) << "north of the grid";
    EXPECT_FALSE(layer.value(kAttrTemperature, 40, 31, t)) << "east of the grid";
}

TEST(GribGrids, TimeStepsAreInterpolatedAndDirectionsTurnTheShortWay)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "steps.grib";
    const auto message = [](long hours, double height, double direction, const char* name) {
        return GribMessage{"regular_ll_sfc_grib2",
                           {},
                           {{"shortName", name}},
                           {{"bitsPerValue", 24}, {"forecastTime", hours}},
                           {},
                           [=](double, double) { return std::string(name) == "swh" ? height : direction; }};
    };
    ASSERT_TRUE(test::writeGrib(file, {message(0, 2, 350, "swh"), message(0, 2, 350, "mwd"), message(6, 4, 10, "swh"),
                                       message(6, 4, 10, "mwd")}));
    const GribDecodeResult r = decodeGribFile(file);
    ASSERT_EQ(r.code, S_OK) << r.detail;
    ASSERT_EQ(r.forecast->layers.size(), 1u);
    const ForecastLayer& waves = r.forecast->layers[0];
    EXPECT_EQ(waves.weatherClass(), kTotalWaves);
    EXPECT_NEAR(waves.lastTimeUtc() - waves.firstTimeUtc(), 0.25, 1e-9);
    const double middle = waves.firstTimeUtc() + 0.125;
    EXPECT_NEAR(*waves.value(kAttrWaveHeight, 50, 5, middle), 3.0, 1e-4);
    const double d = *waves.value(kAttrWaveDirection, 50, 5, middle);
    EXPECT_LT(std::min(d, 360 - d), 1e-3) << d;
    EXPECT_NEAR(*waves.value(kAttrWaveDirection, 50, 5, waves.firstTimeUtc() + 0.25 * 0.25), 355, 0.1);
    EXPECT_FALSE(waves.value(kAttrWaveHeight, 50, 5, waves.lastTimeUtc() + 0.01)) << "after the last step";
}

// Wind components along the axes of a polar stereographic grid are turned to east and north.
TEST(GribGrids, GridRelativeWindIsTurnedToTheEarth)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path file = home / "polar.grib";
    const auto component = [](const char* name, double value) {
        return GribMessage{"polar_stereographic_sfc_grib2",
                           {},
                           {{"shortName", name}},
                           {{"bitsPerValue", 24}, {"resolutionAndComponentFlags", 8}, {"jScansPositively", 1}},
                           {{"DxInMetres", 250000.0}, {"DyInMetres", 250000.0}, {"orientationOfTheGridInDegrees", 0.0}},
                           [=](double, double) { return value; }};
    };
    // along the grid's y axis everywhere
    ASSERT_TRUE(test::writeGrib(file, {component("10u", 0), component("10v", 10)}));
    const GribDecodeResult r = decodeGribFile(file);
    ASSERT_EQ(r.code, S_OK) << r.detail;
    const ForecastLayer& wind = r.forecast->layers.at(0);
    const std::vector<test::GridPoint> points = test::gridPoints(file);
    ASSERT_EQ(wind.weatherClass(), kWind);
    for (const test::GridPoint& p : {points.front(), points[points.size() / 2], points.back()}) {
        ASSERT_TRUE(wind.value(kAttrSpeed, p.lat, p.lon, wind.firstTimeUtc())) << p.lat << " " << p.lon;
        // the grid's y axis points to the pole on the orientation meridian and turns east with
        // the longitude: at 90E the wind blows towards the east
        const double towards = std::fmod(p.lon + 360, 360);
        const double from = std::fmod(towards + 180, 360);
        EXPECT_NEAR(*wind.value(kAttrSpeed, p.lat, p.lon, wind.firstTimeUtc()), 10, 1e-3);
        const double d = *wind.value(kAttrDirection, p.lat, p.lon, wind.firstTimeUtc());
        EXPECT_NEAR(std::remainder(d - from, 360.0), 0, 0.05) << p.lat << " " << p.lon;
    }
}

}  // namespace
}  // namespace ce::weather
