// Forecast files of the shared data and made ones, read as the weather layer reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/test/GribFixtures.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::S_OK;

double ole(int y, int mo, int d, int h) { return *korvan::win::EncodeOleDate({y, mo, d, h, 0, 0, 0}); }

// The order of the layers is kept, so the comparisons made with this list check the order as well
// as the classes.
std::vector<int32_t> classesOf(const Forecast& f)
{
    std::vector<int32_t> out;
    for (const ForecastLayer& l : f.layers) out.push_back(l.weatherClass());
    return out;
}

// Gives the first layer of the class, or null when there is none. The pointer leads into the
// forecast and is valid only as long as that lives.
const ForecastLayer* layerOf(const Forecast& f, WeatherClass cls)
{
    for (const ForecastLayer& l : f.layers)
        if (l.weatherClass() == cls) return &l;
    return nullptr;
}

// A single time serves for both ends of a layer's span, as the layers of these files hold one
// forecast time each. It is an OLE date in UTC, without the layer's time offset.
struct SharedFile {
    const char* name;
    HRESULT code;
    std::vector<int32_t> classes;
    double time;
};

TEST(GribDecoder, TheSharedFilesGiveTheirClassesAndValidTimes)
{
    // The time is the one the forecast is valid for, not the one it was started from: 2010052400
    // with a step of 12 hours gives 24 May, 12:00. The two wind components of a GFS file become
    // one wind layer, so its three fields give two classes.
    const std::vector<SharedFile> files{
        {"CMC_reg_WIND_ISBL_300_ps60km_2010052400_P012.grib", S_OK, {kWind}, ole(2010, 5, 24, 12)},
        {"gfs_10u_10v_prmsl_extract.grb", S_OK, {kWind, kPressure}, ole(2011, 10, 11, 0)},
        {"gfs_t12z_f120_10u_10v_prmsl_extract.grib2", S_OK, {kWind, kPressure}, ole(2011, 1, 15, 12)},
        // precipitable water and orography are no weather layer; accumulated precipitation is
        // taken before its convective part
        {"ngm.grb", S_OK, {kPrecipitation, kPressure}, ole(2004, 12, 10, 12)},
        // accumulated precipitation on a Lambert grid of an oblate earth given by its axes
        // (no radius), valid half an hour after its reference time
        {"no-radius-shapeOfEarth-7.grb2", S_OK, {kPrecipitation}, *korvan::win::EncodeOleDate({2018, 4, 10, 0, 30, 0, 0})},
        {"regular_latlon_surface.grib1", S_OK, {kTemperature}, ole(2008, 2, 6, 12)},
        {"regular_latlon_surface.grib2", S_OK, {kTemperature}, ole(2008, 2, 6, 12)},
    };
    for (const SharedFile& f : files) {
        KORVAN_SHARED_DATA_OR_SKIP(path, std::string("grib/") + f.name);
        const GribDecodeResult r = decodeGribFile(path);
        EXPECT_EQ(r.code, f.code) << f.name << ": " << r.detail;
        if (r.code != S_OK) {
            EXPECT_EQ(r.forecast, nullptr);
            continue;
        }
        ASSERT_TRUE(r.forecast) << f.name;
        EXPECT_EQ(classesOf(*r.forecast), f.classes) << f.name;
        for (const ForecastLayer& l : r.forecast->layers) {
            // The tolerance is in days: 1e-9 of a day is less than a tenth of a millisecond.
            EXPECT_NEAR(l.firstTimeUtc(), f.time, 1e-9) << f.name;
            EXPECT_NEAR(l.lastTimeUtc(), f.time, 1e-9) << f.name;
        }
    }
}

// Ten points spread over a field as grib_get_data prints them.
std::vector<test::GridPoint> tenOf(const std::vector<test::GridPoint>& all)
{
    std::vector<test::GridPoint> out;
    // The index runs from the first point to the last in ninths: 100 points give 0, 11, 22 and so
    // on up to 99. Fewer than ten points give repeats. The test for an empty list comes before the
    // index is formed, because size() - 1 would wrap around.
    for (size_t i = 0; i < 10 && !all.empty(); ++i) out.push_back(all[(all.size() - 1) * i / 9]);
    return out;
}

struct FieldCheck {
    const char* file;
    const char* where;  // grib_get_data's condition
    WeatherClass cls;
    int32_t attribute;
};

TEST(GribDecoder, ValuesAtGridPointsAreThoseOfGribGetData)
{
    // The printed numbers are compared without conversion, so these fields must already be in the
    // base unit of their quantity. Surface pressure and pressure reduced to sea level both count
    // as the pressure class.
    const std::vector<FieldCheck> checks{
        {"CMC_reg_WIND_ISBL_300_ps60km_2010052400_P012.grib", "shortName=ws", kWind, kAttrSpeed},
        {"gfs_10u_10v_prmsl_extract.grb", "shortName=prmsl", kPressure, kAttrPressure},
        {"gfs_t12z_f120_10u_10v_prmsl_extract.grib2", "shortName=prmsl", kPressure, kAttrPressure},
        {"ngm.grb", "shortName=tp", kPrecipitation, kAttrPrecipitation},
        {"ngm.grb", "shortName=sp", kPressure, kAttrPressure},
        {"no-radius-shapeOfEarth-7.grb2", "", kPrecipitation, kAttrPrecipitation},
        {"regular_latlon_surface.grib1", "", kTemperature, kAttrTemperature},
        {"regular_latlon_surface.grib2", "", kTemperature, kAttrTemperature},
    };
    for (const FieldCheck& c : checks) {
        KORVAN_SHARED_DATA_OR_SKIP(path, std::string("grib/") + c.file);
        const std::vector<test::GridPoint> points = tenOf(test::gribGetData(path, c.where));
        // The skip leaves the whole test, not just this round of the loop, so the files further
        // down the list are not compared either.
        if (points.empty()) GTEST_SKIP() << "grib_get_data (libeccodes-tools) is not installed";
        const GribDecodeResult r = decodeGribFile(path);
        ASSERT_EQ(r.code, S_OK) << c.file;
        const ForecastLayer* layer = layerOf(*r.forecast, c.cls);
        ASSERT_NE(layer, nullptr) << c.file;
        for (const test::GridPoint& p : points) {
            // Asking exactly at a grid point and at the field's own time should give the stored
            // value, without a share of its neighbours.
            const std::optional<double> v = layer->value(c.attribute, p.lat, p.lon, layer->firstTimeUtc());
            ASSERT_TRUE(v) << c.file << " at " << p.lat << " " << p.lon;
            // The tolerance is relative, with a floor for small values: a pressure of 100000 Pa
            // may differ by 10 Pa, a precipitation of 0.5 mm by 0.0001 mm.
            EXPECT_NEAR(*v, p.value, 1e-4 * std::max(1.0, std::abs(p.value))) << c.file << " at " << p.lat << " " << p.lon;
        }
    }
}

TEST(GribDecoder, TheGfsWindAtGridPointsIsThatOfItsComponents)
{
    KORVAN_SHARED_DATA_OR_SKIP(path, "grib/gfs_10u_10v_prmsl_extract.grb");
    const std::vector<test::GridPoint> u = test::gribGetData(path, "shortName=10u");
    const std::vector<test::GridPoint> v = test::gribGetData(path, "shortName=10v");
    // The components are paired by index below, which needs lists of equal length from the same
    // grid.
    if (u.empty() || u.size() != v.size()) GTEST_SKIP() << "grib_get_data (libeccodes-tools) is not installed";
    const GribDecodeResult r = decodeGribFile(path);
    ASSERT_EQ(r.code, S_OK);
    const ForecastLayer* wind = layerOf(*r.forecast, kWind);
    ASSERT_NE(wind, nullptr);
    for (size_t i = 0; i < 10; ++i) {
        const size_t k = (u.size() - 1) * i / 9;
        const double t = wind->firstTimeUtc();
        const double speed = std::hypot(u[k].value, v[k].value);
        EXPECT_NEAR(*wind->value(kAttrSpeed, u[k].lat, u[k].lon, t), speed, 1e-4 * std::max(1.0, speed));
        // In a near calm the direction hangs on tiny components, where small rounding differences
        // turn it by more than the tolerance, so only the speed is compared there.
        if (speed < 0.1) continue;
        // from where it blows: a wind towards the north-east comes from the south-west
        const double from = std::fmod(std::atan2(-u[k].value, -v[k].value) * 180 / M_PI + 360, 360);
        // With both components at 1, atan2(-1, -1) gives -135 degrees; adding 360 makes it 225,
        // which is south-west.
        EXPECT_NEAR(*wind->value(kAttrDirection, u[k].lat, u[k].lon, t), from, 1e-3);
    }
}

// The extract's statistics as its source gives them.
TEST(GribDecoder, TheGfsExtractHasTheMinimaMaximaAndMeansOfItsSource)
{
    KORVAN_SHARED_DATA_OR_SKIP(path, "grib/gfs_10u_10v_prmsl_extract.grb");
    const GribDecodeResult r = decodeGribFile(path);
    ASSERT_EQ(r.code, S_OK);
    // The tolerances follow from the digits given: 25.65 allows 0.005, and a mean of 0.0427 allows
    // 0.00005.
    struct Expected {
        WeatherClass cls;
        ComponentKind kind;
        double max, min, mean;
        double extremeTolerance, meanTolerance;  // half the last digit given
    };
    // The wind is checked by its signed east and north components, which this layer stores; speed
    // alone would hide a swapped sign.
    for (const Expected& e :
         std::vector<Expected>{{kWind, ComponentKind::VectorEast, 25.65, -25.05, 0.0427, 5e-3, 5e-5},
                               {kWind, ComponentKind::VectorNorth, 20.2, -24.27, 0.2289, 5e-3, 5e-5},
                               {kPressure, ComponentKind::Scalar, 103722, 95452.1, 100887, 0.5, 0.5}}) {
        const ForecastLayer* layer = layerOf(*r.forecast, e.cls);
        ASSERT_NE(layer, nullptr);
        const Component* c = nullptr;
        for (const Component& x : layer->components())
            if (x.kind == e.kind) c = &x;
        // A single field means a single forecast time, so the statistics of fields[0] cover all
        // the values of the component.
        ASSERT_TRUE(c && c->fields.size() == 1);
        const std::vector<float>& v = c->fields[0].values;
        EXPECT_NEAR(*std::max_element(v.begin(), v.end()), e.max, e.extremeTolerance);
        EXPECT_NEAR(*std::min_element(v.begin(), v.end()), e.min, e.extremeTolerance);
        // The start value 0.0 makes the sum a double. An integer 0 would cut off the fraction at
        // each step, and a float would lose digits over so many values. The mean counts grid
        // points equally, without weighting by area.
        EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()), e.mean, e.meanTolerance);
    }
}

}  // namespace
}  // namespace ce::weather
