// The weather at a position for the graph page's grid and the time series along a route: the
// values in their units and order, the alarm verdict of the alarm zone row, directions relative
// to the route's course, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/test/Forecasts.h"
#include "weather/test/RecordingView.h"
#include "weather/test/WindAlarm.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using korvan::test::TempProgramFolder;

// The exact value expected wherever no figure can be given. It is stored as it stands and never
// computed, so the tests compare it with EXPECT_EQ and not with a tolerance.
constexpr double kLargest = std::numeric_limits<double>::max();

// A view and an initialised manager for each test. No forecast is loaded by the fixture, so a test
// can check the refusals for lack of data before it calls Load.
class GraphValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m.Init(&view), win::S_OK); }
    // An ASSERT that fails in here leaves only Load, not the test that called it, so later
    // failures in a test may go back to a forecast that was not written or read.
    void Load(const std::vector<test::Field>& fields)
    {
        ASSERT_TRUE(test::writeForecast(home / "f.grb", fields));
        ASSERT_EQ(m.LoadWeatherFile((home / "f.grb").string()), win::S_OK);
    }
    // Times count in days, so 3 hours become base + 0.125. The course is passed on as given, which
    // lets a test put in a NaN or a huge number.
    static core::TWRoutePoint Point(double lon, double lat, double hours, double course)
    {
        core::TWRoutePoint p;
        p.Time = test::forecastBase() + hours / 24.0;
        p.Position.lon = ce::geo::deg2nrm(lon);
        p.Position.lat = ce::geo::deg2nrm(lat);
        p.Speed = 10;
        p.Course = course;
        return p;
    }

    // The order matters: members are destroyed from the last to the first, so the manager goes
    // before the view whose address it was given, and the folder goes last.
    TempProgramFolder home;
    test::RecordingView view;
    WeatherManager2 m;
};

TEST_F(GraphValuesTest, RowsGetTheirValuesInDisplayUnitsAndTheAlarmZoneTheVerdict)
{
    const ce::GeoPoint at = ce::geo::toGeoPoint(5, 50);
    // Each class and attribute pair asks for one value, which comes back in the Value of the same
    // number. The last row names no class at all, and the call must still succeed with it in the
    // list.
    std::vector<TWGraphParam> rows{
        {.Class1 = kPressure, .Attribute1 = kAttrPressure, .Name = "Pressure", .CurveCount = 1},
        {.Class1 = kWind, .Attribute1 = kAttrSpeed, .Class2 = kWind, .Attribute2 = kAttrDirection, .Name = "Wind", .CurveCount = 2},
        {.Class1 = kTotalWaves, .Attribute1 = kAttrWaveHeight, .Class2 = kTotalWaves, .Attribute2 = kAttrWaveDirection,
         .Class3 = kTotalWaves, .Attribute3 = kAttrWavePeriod, .Name = "Total Waves", .CurveCount = 3},
        {.Class1 = kAlarmZone, .Attribute1 = 38, .Name = "Alarm Zone", .CurveCount = 1},
        {.Name = "(Rel.Dir)"},
    };
    // Both arguments are valid here, so the refusal can come only from the lack of a forecast. It
    // has to stay ahead of Load.
    EXPECT_EQ(m.GetGraphValues(&at, &rows), win::E_ABORT) << "no data";
    // With u = 0 and v = -10 the air moves south, so the speed is 10 and the direction it comes
    // from is 0. The forecast has no waves, which the third row depends on.
    Load({{"10u", 0}, {"10v", -10}, {"prmsl", 101325}});  // 10 m/s from the north
    m.SetUnits(kWind, kUnitKnots);
    // The limits 15 and 25 lie on either side of 19.4, the wind in knots. Taken as m/s, 10 would
    // not exceed 15 and no alarm would be raised.
    test::AlarmWhenWindAbove(m, 15);
    EXPECT_EQ(m.GetGraphValues(nullptr, &rows), win::E_INVALIDARG);
    std::vector<TWGraphParam> none;
    EXPECT_EQ(m.GetGraphValues(&at, &none), win::E_INVALIDARG);

    ASSERT_EQ(m.GetGraphValues(&at, &rows), win::S_OK);
    EXPECT_NEAR(rows[0].Value1, 1013.25, 1e-6) << "Pa shown in hPa";
    // 10 times 1.94254 is 19.4254; the tolerance of 0.001 pins that factor to about four digits.
    EXPECT_NEAR(rows[1].Value1, 19.4254, 1e-3) << "m/s shown in knots";
    EXPECT_NEAR(rows[1].Value2, 0, 1e-6) << "the direction as delivered";
    EXPECT_EQ(rows[2].Value1, kLargest) << "no waves in the forecast";
    EXPECT_EQ(rows[2].Value2, kLargest);
    EXPECT_EQ(rows[2].Value3, kLargest);
    EXPECT_EQ(rows[3].Value1, kAlarmRaised) << "the layer has no alarm zone value: the verdict of the conditions";

    // The same rows are filled again, and Value1 still holds the raised verdict. Only a call that
    // judges anew and overwrites it gives kAlarmNone, as 19.4 is not above 25.
    test::AlarmWhenWindAbove(m, 25);
    ASSERT_EQ(m.GetGraphValues(&at, &rows), win::S_OK);
    EXPECT_EQ(rows[3].Value1, kAlarmNone);
}

TEST_F(GraphValuesTest, RouteSeriesOfEveryLoadedAttributeWithRelativeDirections)
{
    // The two courses lie on either side of north, so that the relative directions below have to
    // wrap. The points are at hours 0 and 3, the very hours the forecast holds.
    std::vector<core::TWRoutePoint> route{Point(5, 50, 0, 350), Point(6, 50, 3, 10)};
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    EXPECT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, false), win::E_ABORT) << "no data";
    // Wind from 10 degrees (blowing towards 190) at both hours.
    const double u = -10 * std::sin(10 * M_PI / 180), v = -10 * std::cos(10 * M_PI / 180);
    Load({{"10u", u, 0}, {"10v", v, 0}, {"10u", u, 3}, {"10v", v, 3}});
    std::vector<core::TWRoutePoint> empty;
    EXPECT_EQ(m.GetRouteTimeSeries(&empty, &attributes, &series, false), win::E_INVALIDARG);
    EXPECT_EQ(m.GetRouteTimeSeries(&route, nullptr, &series, false), win::E_INVALIDARG);

    // The outer index of the series follows the attributes and the inner one the route points:
    // series[1][1] is the speed at the second point.
    ASSERT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, false), win::S_OK);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0], (TWAttribute{kWind, kAttrDirection, ""}));
    EXPECT_EQ(attributes[1], (TWAttribute{kWind, kAttrSpeed, ""}));
    ASSERT_EQ(series.size(), 2u);
    ASSERT_EQ(series[0].size(), 2u);
    EXPECT_NEAR(series[0][0].Time, test::forecastBase(), 1e-9);
    EXPECT_NEAR(series[0][1].Time, test::forecastBase() + 3 / 24.0, 1e-9);
    EXPECT_NEAR(series[0][0].Value, 10, 1e-3);
    EXPECT_NEAR(series[1][1].Value, 10, 1e-3) << "speeds in m/s";

    // The vectors still hold the result of the first call. A call that appended to them would
    // leave 10 in series[0][0] and fail the check for 20.
    ASSERT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, true), win::S_OK);
    // 10 - 350 is -340, and one turn added gives 20.
    EXPECT_NEAR(series[0][0].Value, 20, 1e-3) << "10 degrees on a course of 350";
    // The difference is 0 but for rounding, which may leave a value just under 360. The remainder
    // takes such a value to nearly 0, and the two checks after it still demand the range from 0 up
    // to but not including 360.
    EXPECT_NEAR(std::remainder(series[0][1].Value, 360), 0, 1e-3) << "10 degrees on a course of 10";
    EXPECT_GE(series[0][1].Value, 0);
    EXPECT_LT(series[0][1].Value, 360);
    EXPECT_NEAR(series[1][0].Value, 10, 1e-3) << "speeds stay";

    // A position off the grid is no error of the call: it succeeds and the point carries the
    // marker instead of a number.
    route = {Point(100, -40, 0, 0)};
    ASSERT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, false), win::S_OK);
    EXPECT_EQ(series[0][0].Value, kLargest) << "off the grid: no value";
}

// Route points the forecast cannot answer: a time after the period's end, a time or a course
// that is no number (and one too large to wrap by steps). They get no value and no verdict,
// never a value of another time, a NaN or a hang, and the other points keep theirs.
TEST_F(GraphValuesTest, RoutePointsOutsideTheForecastOrWithoutNumbersGetNoValue)
{
    const double u = -10 * std::sin(10 * M_PI / 180), v = -10 * std::cos(10 * M_PI / 180);
    Load({{"10u", u, 0}, {"10v", v, 0}, {"10u", u, 3}, {"10v", v, 3}});
    test::AlarmWhenWindAbove(m, 15);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two flags are needed because a relative direction takes both the wind and a course, while
    // the speed and the verdict need the wind alone.
    struct Case {
        const char* what;
        core::TWRoutePoint point;
        bool direction;  // the relative direction is known
        bool speed;      // the speed is known
    };
    // The forecast ends at hour 3, so hour 30 is well past it. At 1e300 neighbouring doubles lie
    // far more than 360 apart, so subtracting a turn leaves the number unchanged and a loop doing
    // so would never end.
    core::TWRoutePoint late = Point(5, 50, 30, 0), timeless = Point(5, 50, 0, 0), courseless = Point(5, 50, 0, nan),
                       wild = Point(5, 50, 0, 1e300);
    timeless.Time = nan;
    const Case cases[] = {
        {"within the forecast", Point(5, 50, 0, 350), true, true},
        {"after the period's end", late, false, false},
        {"a time that is no number", timeless, false, false},
        {"a course that is no number", courseless, false, true},
        {"a course far beyond a turn", wild, true, true},
    };
    // All the points go into one route, with a good one first and last, so the test also shows
    // that the bad ones between them spoil neither.
    std::vector<core::TWRoutePoint> route;
    for (const Case& c : cases) route.push_back(c.point);
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    ASSERT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, true), win::S_OK);
    ASSERT_EQ(series.size(), 2u);
    // The verdicts are written into the route's own points, so the route must stay in the order of
    // the cases.
    ASSERT_EQ(m.AnalyzeRoute(&route), win::S_OK);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const double direction = series[0][i].Value, speed = series[1][i].Value;
        if (cases[i].direction) {
            // Only the range is checked, since the remainder of 1e300 is of no interest. A NaN
            // would fail both comparisons.
            EXPECT_GE(direction, 0);
            EXPECT_LT(direction, 360);
        } else {
            EXPECT_EQ(direction, kLargest);
        }
        if (cases[i].speed) EXPECT_NEAR(speed, 10, 1e-3);
        else EXPECT_EQ(speed, kLargest);
        EXPECT_EQ(route[i].AlarmResult, cases[i].speed ? kAlarmRaised : kAlarmUnknown) << "a verdict only where the wind is known";
    }
}

// A forecast of an area across the 180th meridian, as one is delivered for a request from
// 170E to 160W (the grid's longitudes run on past 180): answered on both sides of it.
TEST_F(GraphValuesTest, AForecastAcrossThe180thMeridianIsAnsweredOnBothSides)
{
    // The value is copied into the lambda because the function is called only by writeGrib, after
    // the loop's own variables are gone.
    std::vector<ce::weather::test::GribMessage> messages;
    for (const auto& [name, value] : {std::pair{"10u", 0.0}, std::pair{"10v", -10.0}})
        messages.push_back({"regular_ll_sfc_grib2", {}, {{"shortName", name}}, {{"bitsPerValue", 24}},
                            {{"longitudeOfFirstGridPointInDegrees", 170.0}, {"longitudeOfLastGridPointInDegrees", 200.0}},
                            [v = value](double, double) { return v; }});
    ASSERT_TRUE(ce::weather::test::writeGrib(home / "pacific.grb", messages));
    ASSERT_EQ(m.LoadWeatherFile((home / "pacific.grb").string()), win::S_OK);
    // On a grid that runs from 170 to 200, the longitudes -175 and -165 are found as 185 and 195.
    // -150 would be 210, and 10 would be 370, both past the eastern edge.
    std::vector<core::TWRoutePoint> route{Point(175, 30, 0, 0), Point(-175, 30, 0, 0), Point(-165, 30, 0, 0), Point(10, 30, 0, 0),
                                          Point(-150, 30, 0, 0)};
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    ASSERT_EQ(m.GetRouteTimeSeries(&route, &attributes, &series, false), win::S_OK);
    ASSERT_EQ(series.size(), 2u);
    const std::vector<s_TimeSeriesPoint>& speed = series[1];
    EXPECT_NEAR(speed[0].Value, 10, 1e-3) << "175E";
    EXPECT_NEAR(speed[1].Value, 10, 1e-3) << "175W";
    EXPECT_NEAR(speed[2].Value, 10, 1e-3) << "165W";
    EXPECT_EQ(speed[3].Value, kLargest) << "10E lies outside";
    EXPECT_EQ(speed[4].Value, kLargest) << "150W lies outside";
}

TEST_F(GraphValuesTest, DisplayUnitsOfValues)
{
    double v = 300;
    // The three refused calls must leave v alone, as the conversion further down starts from the
    // same 300.
    EXPECT_EQ(m.ToDisplayUnit(kTemperature, &v), win::E_ABORT) << "no data";
    // Pressure alone is enough: a temperature can be converted although the forecast holds none.
    Load({{"prmsl", 101325}});
    EXPECT_EQ(m.ToDisplayUnit(0, &v), win::E_INVALIDARG);
    EXPECT_EQ(m.ToDisplayUnit(kTemperature, nullptr), win::E_INVALIDARG);
    m.SetUnits(kTemperature, kUnitCelsius);
    ASSERT_EQ(m.ToDisplayUnit(kTemperature, &v), win::S_OK);
    // Converted in place: 300 - 273.15 = 26.85.
    EXPECT_NEAR(v, 26.85, 1e-9);
    v = 55;
    ASSERT_EQ(m.ToDisplayUnit(kCloudCover, &v), win::S_OK);
    EXPECT_EQ(v, 55) << "shown as delivered";
}

}  // namespace
}  // namespace korvan::weather
