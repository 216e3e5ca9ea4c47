// The weather manager: start-up, state, overlay switch, loads and what they rebuild, the
// forecast period and time, the drawing properties and the information at a chart position.
#include <gtest/gtest.h>

#include <algorithm>

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/test/Forecasts.h"
#include "weather/test/RecordingView.h"
#include "weather/test/WindAlarm.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using korvan::test::TempProgramFolder;

// Gives each test a manager that is initialized on a recording view and holds no data yet. The
// helpers write small forecast and cyclone files into the temporary folder and return their paths
// as the text the load calls take.
class WeatherManagerTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on an
    // initialized manager.
    void SetUp() override { ASSERT_EQ(m.Init(&view), win::S_OK); }
    // The default name is the same on each call, so a test that needs two forecast files side by
    // side has to pass a name. The write is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::string forecast(const std::vector<test::Field>& fields, const char* name = "f.grb")
    {
        const std::filesystem::path file = home / name;
        EXPECT_TRUE(test::writeForecast(file, fields));
        return file.string();
    }
    std::string cyclones(const std::vector<int>& hours, const char* name = "c.cyclones.xml")
    {
        return home.write(name, test::cycloneXml(hours)).string();
    }
    // Rebuilds the drawing properties before reading them, so the result reflects the settings at
    // the moment of the call. The ids are returned as a copy and stay valid when the manager
    // rebuilds or clears its own.
    std::vector<int32_t> drawEntries()
    {
        m.UpdateDrawProperties();
        return m.GetDrawProperties()->ids;
    }

    // The order matters: members are destroyed from the last to the first, so the manager goes
    // while its view and the folder still exist.
    TempProgramFolder home;
    test::RecordingView view;
    WeatherManager2 m;
};

// Three managers are started in turn on the same view, each in its own block so that one is
// destroyed before the next begins. Between the blocks the surroundings are changed: first the
// result of opening the presentation, then the program's settings file.
TEST(WeatherManagerStart, InitWithAndWithoutTheChartManagerAndWithoutTheComponent)
{
    TempProgramFolder home;
    test::RecordingCharts charts;
    test::RecordingView view;
    view.charts = &charts;
    {
        WeatherManager2 m;
        ASSERT_EQ(m.Init(&view), win::S_OK);
        EXPECT_TRUE(m.IsInitialized());
        EXPECT_FALSE(m.IsDataLoaded());
        // Comparing the whole list also catches a presentation that is opened twice.
        EXPECT_EQ(charts.opened, std::vector<std::string>{ce::kWeatherTopic});
        EXPECT_TRUE(charts.toAllViews);
        EXPECT_EQ(charts.paletteWrites, 1);
        EXPECT_EQ(charts.applied, std::vector<int32_t>{3}) << "the colour scheme in force, again";
        win::Guid topic;
        ASSERT_EQ(m.GetLayerId(&topic), win::S_OK);
        EXPECT_EQ(win::GuidToString(topic), ce::kWeatherTopic);
    }
    charts.openResult = win::REGDB_E_CLASSNOTREG;
    {
        WeatherManager2 m;
        EXPECT_EQ(m.Init(&view), win::REGDB_E_CLASSNOTREG) << "the presentation could not be opened";
        EXPECT_FALSE(m.IsInitialized());
        EXPECT_FALSE(m.GetLayerInterface());
        // After a failed Init a load is refused by its return code. On an initialized manager a
        // missing file gives S_OK instead, and the reason is found in the load error text.
        EXPECT_EQ(m.LoadWeatherFile("x.grb"), win::E_ABORT);
    }
    // Written just before the third manager starts, so the two above ran without this setting.
    home.write("Platform.ini", "[Outside]\nweather=off\n");
    {
        WeatherManager2 m;
        EXPECT_EQ(m.Init(&view), win::REGDB_E_CLASSNOTREG);
        EXPECT_FALSE(m.IsInitialized() || m.IsDataLoaded() || m.IsOverlayShown());
        win::Guid topic;
        EXPECT_EQ(m.GetLayerId(&topic), win::E_FAIL);
    }
}

// The switch and the visible state are two things: the first ShowOverlay redraws although nothing
// is loaded, while IsOverlayShown also needs data. That is why it turns true after the load with
// no further call.
TEST_F(WeatherManagerTest, TheOverlaySwitchRedrawsOnlyWhenItChanges)
{
    m.ShowOverlay();
    m.ShowOverlay();
    EXPECT_EQ(view.redraws, 1);
    EXPECT_FALSE(m.IsOverlayShown()) << "no data loaded";
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"prmsl", 101000}})), win::S_OK);
    EXPECT_TRUE(m.IsOverlayShown());
    m.HideOverlay();
    m.HideOverlay();
    // One redraw for switching on and one for switching off. The load between them adds nothing to
    // this counter.
    EXPECT_EQ(view.redraws, 2);
}

TEST_F(WeatherManagerTest, PositionsOfTheMainView)
{
    ce::GeoPoint p{};
    view.centre = ce::GeoPoint{123, 456};
    ASSERT_TRUE(m.GetMapCenter(&p));
    EXPECT_EQ(p.lon, 123);
    EXPECT_FALSE(m.GetVesselPosition(&p)) << "own ship not valid";
    // Longitude comes first, then latitude: the check below expects 38.9 as the latitude,
    // converted to the engine's units.
    view.ownShip = WeatherView::Degrees{-76.5, 38.9};
    ASSERT_TRUE(m.GetVesselPosition(&p));
    EXPECT_EQ(p.lat, ce::geo::deg2nrm(38.9));
    // Both positions are still set, so it is the view not being ready that makes both calls fail.
    view.ready = false;
    EXPECT_FALSE(m.GetMapCenter(&p) || m.GetVesselPosition(&p));
}

TEST_F(WeatherManagerTest, AForecastLoadRebuildsLayersPeriodAttributesAndDrawing)
{
    EXPECT_EQ(m.GetRawCurrentTime(), kNoTime);
    // Each field is a name, a value and a forecast hour. Hours 0 and 72 give a period of three
    // days, and times are counted in days, hence the base plus 3 below.
    const std::string shown = forecast({{"10u", 0, 0}, {"10v", -10, 0}, {"10u", 0, 72}, {"10v", -20, 72}});
    ASSERT_EQ(m.LoadWeatherFile(shown), win::S_OK);
    EXPECT_TRUE(m.IsDataLoaded());
    EXPECT_EQ(m.GetWeatherFileName(), shown);
    // Starts as a question mark so that an empty text afterwards proves the call wrote to it.
    std::string error = "?";
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "");
    double start = 0, end = 0, now = 0;
    ASSERT_EQ(m.GetStartTime(&start), win::S_OK);
    ASSERT_EQ(m.GetEndTime(&end), win::S_OK);
    ASSERT_EQ(m.GetCurrentTime(&now), win::S_OK);
    EXPECT_NEAR(start, test::forecastBase(), 1e-9);
    EXPECT_NEAR(end, test::forecastBase() + 3, 1e-9);
    EXPECT_NEAR(now, start, 1e-9) << "the current time is brought into the period";
    // A reference into the manager, not a copy: the check after the refused loads reads the same
    // list again and would see it change.
    const std::vector<TWAttribute>& loaded = m.GetAlarmCondition().LoadedAttributes;
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Name, "Wind Speed");
    EXPECT_EQ(drawEntries(), std::vector<int32_t>{}) << "nothing active";

    // a refused file: its error text, and the layers still describe what the layer holds, the
    // forecast shown, which stays named
    ASSERT_EQ(m.LoadWeatherFile((home / "missing.grb").string()), win::S_OK);
    // A refused file is not a failed call. The load returned S_OK, so a caller has to ask for this
    // text to learn that the file was not taken.
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "File is not found.");
    EXPECT_TRUE(m.IsDataLoaded());
    EXPECT_EQ(m.GetWeatherFileName(), shown);
    // Begins like a GRIB file but holds no message, so it is refused for its content and gets
    // another text than the missing file.
    ASSERT_EQ(m.LoadWeatherFile(home.write("junk.grb", "GRIB?").string()), win::S_OK);
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "Corrupted or wrong format file.");
    EXPECT_EQ(m.GetWeatherFileName(), shown);
    EXPECT_EQ(loaded.size(), 2u) << "the wind of the forecast shown";
    m.ClearLoadErrors();
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "");
}

// With the newer engines a download is a folder of one file per model: loaded as one forecast
// and named by its folder; a folder that holds no forecast leaves the one shown.
TEST_F(WeatherManagerTest, AForecastFolderOfTwoModelsIsOneForecast)
{
    // A global shared with the other tests of the process, so it is put back at the end. It must
    // be set before the load.
    viewinggroups::CMapEngineVersion = 510;
    const std::filesystem::path folder = home / "Weather/WeatherGeoDBs/{9A3E}";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(test::writeForecast(folder / "GFS.grb2", {{"10u", 5}, {"10v", 5}, {"prmsl", 101000}}));
    ASSERT_TRUE(test::writeForecast(folder / "WAM.grb2", {{"swh", 2}, {"mwd", 90}}));
    // A file that is no forecast lies beside the two models; the load has to pass over it without
    // reporting an error.
    home.write("Weather/WeatherGeoDBs/{9A3E}/Subscription.xml", "<Subscription/>");
    ASSERT_EQ(m.LoadWeatherFile(folder.string()), win::S_OK);
    std::string error = "?";
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(m.IsDataLoaded());
    EXPECT_EQ(m.GetWeatherFileName(), folder.string());
    std::vector<int32_t> classes;
    // Walks the layers by index until the call no longer returns S_OK, so no separate count is
    // needed.
    for (int32_t i = 0, cls = 0; m.GetLayerClass(i, &cls) == win::S_OK; ++i) classes.push_back(cls);
    std::sort(classes.begin(), classes.end());
    // Five fields become four classes: the two wind components make one wind layer, wave height
    // and direction make the total waves, and the single pressure field gives both pressure and
    // pressure centres. Sorting makes the order of the layers irrelevant, but the expected list
    // must then be in ascending order of the constants.
    EXPECT_EQ(classes, (std::vector<int32_t>{kPressure, kPressureCentres, kWind, kTotalWaves}));

    const std::filesystem::path empty = home / "Weather/WeatherGeoDBs/{0000}";
    std::filesystem::create_directories(empty);
    ASSERT_EQ(m.LoadWeatherFile(empty.string()), win::S_OK);
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "File is not found.");
    EXPECT_TRUE(m.IsDataLoaded());
    // The name must stay with the forecast that is still shown, not follow the folder tried last.
    EXPECT_EQ(m.GetWeatherFileName(), folder.string());
    viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
}

// The period is closed at both ends, and a time outside it is refused rather than moved to the
// nearest end.
TEST_F(WeatherManagerTest, CurrentTimeWithinThePeriodAndTheTimeOffset)
{
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"prmsl", 100000, 0}, {"prmsl", 101000, 72}})), win::S_OK);
    const double base = test::forecastBase();
    double t = base;
    EXPECT_EQ(m.SetCurrentTime(&t, false), win::S_OK) << "exactly at the start";
    t = base + 3;
    EXPECT_EQ(m.SetCurrentTime(&t, false), win::S_OK) << "exactly at the end";
    // 0.01 day is a little over 14 minutes past the last forecast hour.
    t = base + 3.01;
    EXPECT_EQ(m.SetCurrentTime(&t, false), win::E_INVALIDARG);
    EXPECT_NEAR(m.GetRawCurrentTime(), base + 3, 1e-9) << "unchanged";
    t = base + 1;
    ASSERT_EQ(m.SetCurrentTime(&t, true), win::S_OK);
    EXPECT_EQ(view.refreshes, 0) << "the overlay is not shown";

    // ship time 6 steps of 10 minutes ahead of UTC: the clock's time is an hour behind
    ASSERT_EQ(m.SetTimeOffset(0, false), win::S_OK);
    EXPECT_NEAR(m.GetRawCurrentTime(), base + 1, 1e-9) << "the same offset again moves nothing";
    // A day has 144 steps of ten minutes, so -6/144 is -1/24 day, one hour back. The current time
    // goes from 24 to 23 hours after the base. The period moves by the same hour, so the current
    // time keeps its place within it.
    ASSERT_EQ(m.SetTimeOffset(-6.0 / 144, false), win::S_OK);
    EXPECT_NEAR(m.GetRawCurrentTime(), base + 1 - 1.0 / 24, 1e-6);
    double start = 0;
    m.GetStartTime(&start);
    EXPECT_NEAR(start, base - 1.0 / 24, 1e-6) << "the period is in the offset time too";
}

TEST_F(WeatherManagerTest, ThePeriodOfForecastsAndCyclones)
{
    struct Case {
        const char* name;
        std::vector<int> cycloneHours;  // empty: no cyclone file
        bool forecast;
        // Hours relative to the forecast base; the checks divide them by 24 because the manager's
        // times are in days.
        double startHours, endHours;
    };
    // The forecast, where there is one, covers hours 0 to 72. A track from 24 to 96 overlaps it
    // and stretches the period to 0 to 96. A track from -48 to -24 ends before the forecast starts
    // and is left out, so the period stays 0 to 72.
    const std::vector<Case> cases{
        {"only cyclones", {24, 96}, false, 24, 96},
        {"overlapping: from the earlier start to the later end", {24, 96}, true, 0, 96},
        {"a track that ends before the forecast starts", {-48, -24}, true, 0, 72},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so that the data of the case before cannot widen the
        // period.
        WeatherManager2 fresh;
        ASSERT_EQ(fresh.Init(&view), win::S_OK);
        if (c.forecast) {
            ASSERT_EQ(fresh.LoadWeatherFile(forecast({{"prmsl", 100000, 0}, {"prmsl", 100000, 72}})), win::S_OK);
        }
        ASSERT_EQ(fresh.LoadCycloneFile(cyclones(c.cycloneHours)), win::S_OK);
        double start = 0, end = 0;
        fresh.GetStartTime(&start);
        fresh.GetEndTime(&end);
        EXPECT_NEAR(start, test::forecastBase() + c.startHours / 24, 1e-6) << c.name;
        EXPECT_NEAR(end, test::forecastBase() + c.endHours / 24, 1e-6) << c.name;
    }
}

// Tells three outcomes apart: a well-formed file without cyclones, a file with wrong data, and a
// real track. The load returns S_OK in all three, so the flag, the error text and the loaded state
// carry the difference.
TEST_F(WeatherManagerTest, CycloneLoads)
{
    ASSERT_EQ(m.LoadCycloneFile(home.write("none.xml", "<Cyclones/>").string()), win::S_OK);
    // Reading the flag also clears it, so a caller gets the news a single time and has to keep it
    // if it is needed later.
    EXPECT_TRUE(m.TakeNoCyclonesFlag());
    EXPECT_FALSE(m.TakeNoCyclonesFlag()) << "once";
    EXPECT_FALSE(m.IsDataLoaded()) << "no layer";
    std::string error = "?";
    m.GetCycloneLoadError(&error);
    EXPECT_EQ(error, "");
    // A latitude of 100 lies outside the range of -90 to 90, although the XML itself is well
    // formed.
    ASSERT_EQ(m.LoadCycloneFile(home.write("bad.xml", "<Cyclones><Cyclone><Point lat=\"100\"/></Cyclone></Cyclones>").string()),
              win::S_OK);
    m.GetCycloneLoadError(&error);
    EXPECT_EQ(error, "Wrong format of cyclones data.");
    ASSERT_EQ(m.LoadCycloneFile(cyclones({0, 24})), win::S_OK);
    EXPECT_TRUE(m.IsDataLoaded());
    EXPECT_FALSE(m.TakeNoCyclonesFlag());
}

// Wind waves and a forecast without them: the loaded quantities, the switched-off set.
TEST_F(WeatherManagerTest, ALoadChecksTheAlarmSetsAndMakesTheExpression)
{
    TWAlarmCondition& c = m.GetAlarmCondition();
    // Two active sets, one on swell, which the forecast below lacks, and one on wind, which it
    // has. They are put in before the load because it is the load that checks them.
    for (auto [cls, attribute, value, units] : {std::tuple{kSwellWaves, kAttrWaveHeight, 3.0, kUnitMetres},
                                                std::tuple{kWind, kAttrSpeed, 25.0, kUnitKnots}}) {
        TWAlarmSet s;
        s.Owner = &c;
        s.Active = true;
        TWAlarmTerm t;
        t.Owner = &c;
        t.Class = cls;
        t.Attribute = attribute;
        t.Operator = kOpAbove;
        t.Value = value;
        t.Units = units;
        s.Terms.push_back(t);
        c.Sets.push_back(s);
    }
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"10u", 10}, {"10v", 10}})), win::S_OK);
    EXPECT_FALSE(c.Sets[0].Active) << "the data have no swell";
    // Reports that the load had to change the sets: the swell set was switched off.
    EXPECT_FALSE(c.TakeSetsIntact());
    // Only the wind set is left in the expression. Its limit is no longer in knots: 25 has become
    // 12.869748, in the unit of the forecast's wind components.
    EXPECT_EQ(m.GetAlarmExpression(), "4,15,>,12.869748");
    c.Sets.clear();  // not saved into the test's Weather.ini beyond this test
}

TEST_F(WeatherManagerTest, DrawingPropertiesFollowTheSettingsAndTheExpression)
{
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"10u", 10}, {"10v", 10}, {"prmsl", 101000}})), win::S_OK);
    EXPECT_TRUE(drawEntries().empty()) << "nothing active, no expression";
    int32_t count = -1;
    m.SetActive(kWind, 1);
    m.SetMetrics(kWind, kMetricsValues | kMetricsArea);
    m.SetActive(kPressure, 1);
    m.SetMetrics(kPressure, kMetricsLines);
    // Has metrics but no loaded layer, so it must add neither to the count nor to the entries.
    m.SetMetrics(kTemperature, kMetricsArea);  // not loaded
    ASSERT_EQ(m.CountDrawProperties(&count), win::S_OK);
    // Wind values, wind area and pressure lines make three. The count leaves out the time entry,
    // which is why the list below has four.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(drawEntries(), (std::vector<int32_t>{kDrawTime, kDrawValues, kDrawArea, kDrawLines}));
    // Ids and values run in parallel: index 0 is the time, and index 1 holds the class that the
    // values entry is drawn for.
    EXPECT_EQ(*m.GetDrawProperties()->values[1].Get<int32_t>(), kWind);
    EXPECT_DOUBLE_EQ(m.GetDrawProperties()->values[0].Get<win::OleDate>()->days, m.GetRawCurrentTime());

    // With both classes off, whatever is still listed can come only from the alarm.
    m.SetActive(kWind, 0);
    m.SetActive(kPressure, 0);
    TWAlarmCondition& c = m.GetAlarmCondition();
    TWAlarmSet s;
    s.Owner = &c;
    s.Active = s.Complete = true;
    // Filled by position, so the values have to follow the order in which the term's fields are
    // declared.
    TWAlarmTerm t{&c, kWind, kAttrSpeed, "Wind Speed", kOpAbove, 25, kUnitKnots, true};
    s.Terms.push_back(t);
    c.Sets.push_back(s);
    // The sets were changed directly, without a load to rebuild the expression, so it has to be
    // asked for here.
    m.UpdateAlarmExpression(false);
    EXPECT_EQ(drawEntries(), (std::vector<int32_t>{kDrawTime, kDrawExpression})) << "the zone's class is off";
    m.SetMetrics(kAlarmZone, kMetricsArea | kMetricsValues);
    m.SetActive(kAlarmZone, 1);
    // The alarm zone takes its metrics like the other classes, and its entries come before the
    // expression. The expression stays last, which the next check relies on when it reads the last
    // value.
    EXPECT_EQ(drawEntries(), (std::vector<int32_t>{kDrawTime, kDrawValues, kDrawArea, kDrawExpression}));
    EXPECT_EQ(*m.GetDrawProperties()->values.back().Get<std::string>(), "4,15,>,12.869748");
    m.ClearDrawProperties();
    EXPECT_TRUE(m.GetDrawProperties()->ids.empty());
    c.Sets.clear();
}

TEST_F(WeatherManagerTest, ARouteGetsTheAlarmVerdictAtEachOfItsPoints)
{
    // Takes longitude, then latitude, in degrees and converts them to the engine's units. The time
    // is the forecast base, so each point lies within the forecast period.
    const auto point = [](double lon, double lat) {
        core::TWRoutePoint p;
        p.Time = test::forecastBase();
        p.Position.lon = ce::geo::deg2nrm(lon);
        p.Position.lat = ce::geo::deg2nrm(lat);
        p.Speed = 10;
        p.Course = 90;
        return p;
    };
    std::vector<core::TWRoutePoint> route{point(5, 50), point(10, 40)};
    // Without data even a valid route is refused. With data a null route is an invalid argument,
    // while an empty one succeeds with nothing to do.
    EXPECT_EQ(m.AnalyzeRoute(&route), win::E_ABORT) << "no data";
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"10u", 10}, {"10v", 0}})), win::S_OK);  // 19.4 kn everywhere
    EXPECT_EQ(m.AnalyzeRoute(nullptr), win::E_INVALIDARG);
    std::vector<core::TWRoutePoint> none;
    EXPECT_EQ(m.AnalyzeRoute(&none), win::S_OK);

    // The limits lie on either side of the forecast's 19.4 knots: 15 is exceeded, 25 is not.
    for (const auto& [knots, verdict] : {std::pair{15.0, kAlarmRaised}, std::pair{25.0, kAlarmNone}}) {
        test::AlarmWhenWindAbove(m, knots);
        // Cleared before each round, so a verdict left over from the round before cannot pass for
        // a new one.
        for (core::TWRoutePoint& p : route) p.AlarmResult = -1;
        ASSERT_EQ(m.AnalyzeRoute(&route), win::S_OK) << knots;
        for (const core::TWRoutePoint& p : route) EXPECT_EQ(p.AlarmResult, verdict) << "above " << knots << " kn";
    }
    m.GetAlarmCondition().Sets.clear();
}

TEST_F(WeatherManagerTest, PointInformationOfForecastLayersInTheirOrder)
{
    ce::GeoPoint at = ce::geo::toGeoPoint(5, 50);
    std::vector<TWValue> list;
    EXPECT_EQ(m.GetPointInfo(&at, &list), win::E_ABORT) << "no data";
    // An eastward component of 0 and a northward one of -10 is air moving south at 10 m/s. It is
    // reported by where it comes from, so as 0 degrees, and as 19.4 in knots.
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"10u", 0}, {"10v", -10}, {"shww", 2}, {"prmsl", 101325}})), win::S_OK);
    m.SetActive(kPressure, 1);
    m.SetUnits(kWind, kUnitKnots);
    ASSERT_EQ(m.GetPointInfo(&at, &list), win::S_OK);
    ASSERT_EQ(list.size(), 2u) << "wind and pressure; wind waves are never part of it";
    EXPECT_EQ(list[0].Type, kWind);
    EXPECT_EQ(list[0].ValueText, "19.4 kn");
    EXPECT_EQ(list[0].FullText, "19.4 kn   0\u00B0") << "blowing from the north";
    // An inactive layer is listed as well; the flag tells the caller that it is not switched on.
    EXPECT_FALSE(list[0].Active);
    EXPECT_EQ(list[1].Type, kPressure);
    // 101325 Pa is 1013.25 hPa, shown with one decimal. No units were set for pressure in this
    // test.
    EXPECT_EQ(list[1].ValueText, "1013.2 hPa");
    EXPECT_TRUE(list[1].Active);
    EXPECT_EQ(list[1].Units, int32_t(kUnitHectoPascal));
    at = ce::geo::toGeoPoint(100, -40);
    ASSERT_EQ(m.GetPointInfo(&at, &list), win::S_OK);
    // Off the grid is not an error: the call succeeds and also removes the two entries left in the
    // list from the query before.
    EXPECT_TRUE(list.empty()) << "off the forecast's grid";
    EXPECT_EQ(m.GetPointInfo(nullptr, &list), win::E_INVALIDARG);
}

TEST_F(WeatherManagerTest, OnACycloneThePointInformationIsItsDescription)
{
    ASSERT_EQ(m.LoadWeatherFile(forecast({{"prmsl", 101325}})), win::S_OK);
    ASSERT_EQ(m.LoadCycloneFile(cyclones({0, 24})), win::S_OK);
    // Chosen so that the speeds in the description can be checked in m/s; course and time are not
    // affected.
    m.SetUnits(kCyclone, kUnitMetresPerSecond);
    ce::GeoPoint at = ce::geo::toGeoPoint(10.3, 40.2);
    std::vector<TWValue> list;
    ASSERT_EQ(m.GetPointInfo(&at, &list), win::S_OK);
    // The pressure layer is loaded too, yet it does not appear: on a cyclone the description takes
    // the place of the forecast layers.
    ASSERT_EQ(list.size(), 1u);
    const TWValue& c = list[0];
    EXPECT_EQ(c.Type, kCyclone);
    EXPECT_EQ(c.ShortName, "Cycl");
    EXPECT_EQ(c.Value, 8) << c.FullText;
    const std::string& text = c.FullText;
    // Checks the text up to the date and leaves the date itself open.
    EXPECT_TRUE(text.starts_with("Hurricane ALPHA\nForecasted Date: ")) << text;
    EXPECT_NE(text.find("\nForecasted Time: 12:00:00\n"), std::string::npos) << text;
    // Compared as one piece, so the order of these lines and the single line break between them
    // are fixed as well.
    EXPECT_NE(text.find("\nWMO Header: WTNT31 KNHC\nCourse: 315\u00B0\nSpeed: 5.0 m/s\nMax Wind Speed: 50.0 m/s\nMax Gust Speed: 60.0 m/s"),
              std::string::npos)
        << text;
    EXPECT_FALSE(text.ends_with("\n"));
}

}  // namespace
}  // namespace korvan::weather
