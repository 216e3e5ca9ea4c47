// The weather layer through its faces: loads, layers and times, values, the time offset, what a
// refused file leaves, the component switch and the route analyser.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/weather/WeatherComponent.h"
#include "outside/chartengine/weather/test/GribFixtures.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::OleDate;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

double ole(int y, int mo, int d, int h) { return *korvan::win::EncodeOleDate({y, mo, d, h, 0, 0, 0}); }

// The two points lie two days apart, on either side of the forecast's time of 11 October. Only the
// first has wind figures, which lets the test ask the second for an attribute it lacks.
const char* const kCycloneXml = R"(<Cyclones><Cyclone name="ALPHA" wmoHeader="WTNT31 KNHC" category="3">
  <Point kind="observed" time="2011-10-10T00:00:00Z" lat="20" lon="-60" course="300" speed="5" maxWind="45" maxGust="55"/>
  <Point kind="forecast" time="2011-10-12T00:00:00Z" lat="24" lon="-66"/>
</Cyclone></Cyclones>)";

// Both pointers are faces of one layer object and share its ownership. The second comes from a
// cast and is null if the object does not offer that face.
struct Layer {
    std::shared_ptr<WeatherGeoDatabase> base;
    std::shared_ptr<WeatherProperties> properties;

    // The classes are listed in index order and not sorted, because the tests go on to address
    // layers by their position in this list.
    std::vector<int32_t> classes()
    {
        Variant n;
        properties->GetProperty(kPropLayerCount, n);
        std::vector<int32_t> out;
        for (int32_t i = 0; i < *n.Get<int32_t>(); ++i) {
            Variant c;
            properties->GetLayerProperty(i, kPropLayerClass, c);
            out.push_back(*c.Get<int32_t>());
        }
        return out;
    }
    // Asks for one value by handing over a span of one request, into which the answer is written.
    // The request takes longitude before latitude, the reverse of this method's parameters. The
    // return code is dropped, so a value that does not exist shows as an empty Variant.
    Variant value(int32_t cls, int32_t attribute, double lat, double lon, double time, double tolerance = 0)
    {
        WeatherValueRequest r{cls, attribute, -1, time, lon, lat, tolerance, {}};
        properties->GetValues({&r, 1});
        return r.Result;
    }
};

// A failed creation is reported with EXPECT because a function that returns a value cannot use
// ASSERT. Tests that go on should check the pointers or a later call.
Layer makeLayer()
{
    Layer l;
    EXPECT_EQ(CreateWeatherLayer(l.base), S_OK);
    l.properties = std::dynamic_pointer_cast<WeatherProperties>(l.base);
    return l;
}

TEST(WeatherLayerFaces, AForecastAndCyclonesMakeTheirLayersWithTheirTimes)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    korvan::test::TempProgramFolder home;
    Layer l = makeLayer();
    ASSERT_TRUE(l.properties);
    EXPECT_TRUE(l.classes().empty());
    ASSERT_EQ(l.base->OpenDatabase(""), S_OK);
    ASSERT_EQ(l.properties->PutProperty(kPropForecastFileV500, Variant(gfs.string())), S_OK);
    // The order is part of the check: index 0 is the wind layer in the calls below, and index 3 is
    // the first one past the end.
    EXPECT_EQ(l.classes(), (std::vector<int32_t>{kWind, kPressure, kPressureCentres}));

    const double valid = ole(2011, 10, 11, 0);
    Variant first, last;
    ASSERT_EQ(l.properties->GetLayerProperty(0, kPropLayerFirstTime, first), S_OK);
    EXPECT_DOUBLE_EQ(first.Get<OleDate>()->days, valid);
    EXPECT_EQ(l.properties->GetLayerProperty(3, kPropLayerClass, last), korvan::win::E_INVALIDARG);

    // the grid point at 50N 0E
    const double pressure = *l.value(kPressure, kAttrPressure, 50, 0, valid).Get<double>();
    EXPECT_GT(pressure, 95000);
    EXPECT_LT(pressure, 105000);
    // 0.1 of a day is 2.4 hours, already beyond the last step. The answer is empty; the last value
    // is not carried on.
    EXPECT_TRUE(l.value(kPressure, kAttrPressure, 50, 0, valid + 0.1).IsEmpty()) << "after the forecast";
    EXPECT_TRUE(l.value(kWindWaves, kAttrWaveHeight, 50, 0, valid).IsEmpty()) << "a class the file lacks";

    // times at every face move with the time offset
    ASSERT_EQ(l.properties->PutProperty(kPropTimeOffset, Variant(-0.25)), S_OK);
    // The offset is in days, so -0.25 moves the layer's first time six hours earlier.
    l.properties->GetLayerProperty(0, kPropLayerFirstTime, first);
    EXPECT_DOUBLE_EQ(first.Get<OleDate>()->days, valid - 0.25);
    // A request at the shifted time must find the very same pressure, which shows that the offset
    // is applied to incoming times as well as to those reported.
    EXPECT_DOUBLE_EQ(*l.value(kPressure, kAttrPressure, 50, 0, valid - 0.25).Get<double>(), pressure);
    ASSERT_EQ(l.properties->PutProperty(kPropTimeOffset, Variant(0.0)), S_OK);

    const std::filesystem::path cyclones = home.write("a.cyclones.xml", kCycloneXml);
    ASSERT_EQ(l.properties->PutProperty(kPropCycloneFile, Variant(cyclones.string())), S_OK);
    // The cyclone layers come after the forecast's, so the indices of the forecast layers do not
    // move and the cyclone layer stands at index 4.
    EXPECT_EQ(l.classes(), (std::vector<int32_t>{kWind, kPressure, kPressureCentres, kCycloneTrack, kCyclone}));
    l.properties->GetLayerProperty(4, kPropLayerLastTime, last);
    // The layer ends with the track's last point, here the forecast one of 12 October.
    EXPECT_DOUBLE_EQ(last.Get<OleDate>()->days, ole(2011, 10, 12, 0));
    // The position is 0.3 degrees north and 0.2 west of the first point, within the tolerance of
    // 0.7. The request's time is 11 October, yet the point of 10 October answers, as its own time
    // below confirms: position decides here.
    EXPECT_EQ(*l.value(kCyclone, kAttrName, 20.3, -60.2, valid, 0.7).Get<std::string>(), "ALPHA");
    EXPECT_EQ(*l.value(kCyclone, kAttrCategory, 20.3, -60.2, valid, 0.7).Get<int32_t>(), 3);
    EXPECT_EQ(*l.value(kCyclone, kAttrPointKind, 20.3, -60.2, valid, 0.7).Get<int32_t>(), kPointObserved);
    EXPECT_DOUBLE_EQ(l.value(kCyclone, kAttrTime, 20.3, -60.2, valid, 0.7).Get<OleDate>()->days, ole(2011, 10, 10, 0));
    EXPECT_TRUE(l.value(kCyclone, kAttrMaxWind, 24, -66, valid, 0.7).IsEmpty()) << "a point without it";
    EXPECT_TRUE(l.value(kCyclone, kAttrName, 30, -60, valid, 0.7).IsEmpty()) << "away from the track";

    // no cyclone in effect: the cyclone layers go, the forecast stays
    const std::filesystem::path none = home.write("b.cyclones.xml", "<Cyclones/>");
    // S_FALSE is a success code, so a check for negative results would not notice this outcome; it
    // has to be compared by name.
    EXPECT_EQ(l.properties->PutProperty(kPropCycloneFile, Variant(none.string())), S_FALSE);
    EXPECT_EQ(l.classes().size(), 3u);
}

TEST(WeatherLayerFaces, ARefusedFileLeavesTheDataAsTheyWere)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    korvan::test::TempProgramFolder home;
    Layer l = makeLayer();
    // Forecast and cyclones are both loaded before any refusal, so a failed load of either kind
    // that cleared the other would also be caught. The good forecast goes in through the other
    // forecast property than the refused ones.
    ASSERT_EQ(l.properties->PutProperty(kPropForecastFile, Variant(gfs.string())), S_OK);
    ASSERT_EQ(l.properties->PutProperty(kPropCycloneFile, Variant(home.write("c.xml", kCycloneXml).string())), S_OK);
    const std::vector<int32_t> before = l.classes();
    struct Case {
        int32_t property;
        std::filesystem::path file;
        HRESULT code;
    };
    // The last two cyclone files part two kinds of refusal: XML that is not closed gives the
    // format code, while well-formed XML with a latitude of 95 gives the code for points. The
    // missing file is only named and never written.
    const std::vector<Case> cases{
        {kPropForecastFileV500, home.write("bad.grb", "GRIB not really"), E_WEATHER_WRONG_FORMAT},
        {kPropForecastFileV500, home / "missing.grb", E_WEATHER_FILE_NOT_FOUND},
        {kPropCycloneFile, home.write("bad.xml", "<Cyclones><Cyclone>"), E_WEATHER_CYCLONE_FORMAT},
        {kPropCycloneFile, home.write("far.xml", "<Cyclones><Cyclone><Point time=\"2011-10-10T00:00:00Z\" lat=\"95\" lon=\"0\"/></Cyclone></Cyclones>"), E_WEATHER_CYCLONE_POINTS},
    };
    // All cases run against the same layer, so each one also starts from what the refusal before
    // it left behind.
    for (const Case& c : cases) {
        EXPECT_EQ(l.properties->PutProperty(c.property, Variant(c.file.string())), c.code) << c.file;
        EXPECT_EQ(l.classes(), before) << c.file;
    }
    EXPECT_EQ(l.properties->PutProperty(kPropForecastFile, Variant(std::string())), korvan::win::E_INVALIDARG);
    // A Variant of the wrong type is an argument error and not one of the weather load's own
    // codes.
    EXPECT_EQ(l.properties->PutProperty(kPropForecastFile, Variant(int32_t(3))), korvan::win::E_INVALIDARG);
}

TEST(WeatherLayerFaces, TheLayerRegistersItsPresentationAndTheComponentCanBeSwitchedOff)
{
    korvan::test::TempProgramFolder home;
    ASSERT_GE(EngineInstall::ensureInstalled(), 0);
    Layer l = makeLayer();
    korvan::win::Guid topic;
    ASSERT_EQ(l.base->GetTopic(topic), S_OK);
    EXPECT_EQ(korvan::win::GuidToString(topic), kWeatherTopic);
    namespace w = korvan::win;
    w::HKEY key = 0;
    ASSERT_EQ(w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, std::string(kTopicsKey) + "\\" + kWeatherTopic + "\\Pres\\Weather",
                              w::KEY_READ, &key),
              w::ERROR_SUCCESS);
    w::RegCloseKey(key);

    // The switch is written after a layer has already been created in this test. The refusals
    // below therefore show that it is looked up at each creation and not remembered from the
    // first.
    home.write("Platform.ini", "[Outside]\nweather=off\n");
    std::shared_ptr<WeatherGeoDatabase> layer;
    EXPECT_EQ(CreateWeatherLayer(layer), w::REGDB_E_CLASSNOTREG);
    // A refused creation must leave the caller's pointer null.
    EXPECT_EQ(layer, nullptr);
    std::shared_ptr<ConditionsInterpreter> interpreter;
    EXPECT_EQ(CreateConditionsInterpreter(interpreter), w::REGDB_E_CLASSNOTREG);
}

// A route across a made forecast: wind rising from 5 to 25 m/s over six hours, and a cyclone.
TEST(WeatherLayerFaces, TheRouteAnalyserGivesTheVerdictAtEveryPoint)
{
    korvan::test::TempProgramFolder home;
    // The wind is the same everywhere at a step, so a point's place decides only whether it is on
    // the grid or near the cyclone. With no eastward part, the speed is simply the size of the
    // northward one: 5 at the start and 25 after six hours.
    const auto wind = [](long hours, const char* name, double value) {
        return test::GribMessage{"regular_ll_sfc_grib2", {}, {{"shortName", name}}, {{"bitsPerValue", 24}, {"forecastTime", hours}}, {},
                                 [=](double, double) { return value; }};
    };
    const std::filesystem::path file = home / "wind.grib";
    ASSERT_TRUE(test::writeGrib(file, {wind(0, "10u", 0), wind(0, "10v", -5), wind(6, "10u", 0), wind(6, "10v", -25)}));
    Layer l = makeLayer();
    ASSERT_EQ(l.properties->PutProperty(kPropForecastFileV500, Variant(file.string())), S_OK);
    // Both points have the same position a day apart, so the cyclone stands still and its distance
    // from the route does not depend on the hour.
    const std::string cyclone = R"(<Cyclones><Cyclone name="C"><Point time="2007-03-23T00:00:00Z" lat="40" lon="10"/>
        <Point time="2007-03-24T00:00:00Z" lat="40" lon="10"/></Cyclone></Cyclones>)";
    ASSERT_EQ(l.properties->PutProperty(kPropCycloneFile, Variant(home.write("c.xml", cyclone).string())), S_OK);
    Variant first;
    // The start is read back from the layer, and the route's times are counted from it, so the
    // test does not repeat the date of the file it made.
    l.properties->GetLayerProperty(0, kPropLayerFirstTime, first);
    const double t0 = first.Get<OleDate>()->days;

    std::shared_ptr<ConditionsInterpreter> interpreter;
    std::shared_ptr<RouteAnalyzer> analyser;
    ASSERT_EQ(CreateConditionsInterpreter(interpreter), S_OK);
    ASSERT_EQ(CreateRouteAnalyzer(analyser), S_OK);
    ASSERT_EQ(interpreter->SetExpression("4,15,>,12.869748"), S_OK);  // above 25 kn
    ASSERT_EQ(analyser->SetInput(kInputInterpreter, interpreter), S_OK);
    // The interpreter is not weather data, so this input turns it down. The right object is set
    // afterwards, which shows that a refused input does not block a later one.
    EXPECT_EQ(analyser->SetInput(kInputData, interpreter), korvan::win::E_NOINTERFACE);
    ASSERT_EQ(analyser->SetInput(kInputData, std::dynamic_pointer_cast<WeatherData>(l.base)), S_OK);
    struct Point {
        double time, lat, lon;
        int32_t verdict;
    };
    // At 0.2 of a day, 4.8 of the 6 hours, the wind is 5 + 20 * 0.8 = 21 m/s, above the limit of
    // about 12.87. The last point has that wind too, but it lies near the cyclone at 40N 10E, and
    // the cyclone verdict takes precedence over the raised alarm.
    const std::vector<Point> points{{t0, 50, 5, kAlarmNone},
                                    {t0 + 0.2, 50, 5, kAlarmRaised},
                                    {t0 + 0.2, -50, 5, kAlarmUnknown},  // off the grid
                                    {t0 + 0.2, 41, 12, kAlarmCyclone}};
    std::vector<uint8_t> bytes(points.size() * sizeof(RouteAnalysisPoint));
    for (size_t k = 0; k < points.size(); ++k) {
        // Records are copied in and out with memcpy because the analyser works on plain bytes. It
        // writes each verdict into the record it read, which is why the same buffer is unpacked
        // after the call.
        const RouteAnalysisPoint p{points[k].time, points[k].lat, points[k].lon, 12, 90, 0};
        std::memcpy(bytes.data() + k * sizeof p, &p, sizeof p);
    }
    ASSERT_EQ(analyser->Analyze(bytes), S_OK);
    for (size_t k = 0; k < points.size(); ++k) {
        RouteAnalysisPoint p;
        std::memcpy(&p, bytes.data() + k * sizeof p, sizeof p);
        EXPECT_EQ(p.Result, points[k].verdict) << k;
    }
    // The length must be a whole number of records; three bytes too many refuse the entire buffer.
    std::vector<uint8_t> ragged(sizeof(RouteAnalysisPoint) + 3);
    EXPECT_EQ(analyser->Analyze(ragged), korvan::win::E_INVALIDARG);
}

}  // namespace
}  // namespace ce::weather
