// The layer settings table: defaults, the view properties of point symbols and units, the
// records of the weather window and [Weather Params] of Weather.ini.
#include <gtest/gtest.h>

#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/test/Forecasts.h"
#include "weather/test/RecordingView.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using korvan::test::TempProgramFolder;

// The folder is made before the manager, since Init reads the settings. As no file was written to
// it, the getters must answer from the defaults alone.
TEST(LayerSettings, WithoutWeatherIniEveryClassHasItsDefaults)
{
    TempProgramFolder home;
    test::RecordingView view;
    WeatherManager2 m;
    ASSERT_EQ(m.Init(&view), win::S_OK);
    // Indexed by class number, so entry 0 only fills the place before class 1 and is not compared.
    const int32_t units[18] = {0,    1,    1,    4,    128, 128, 4096, 16384, 1024,
                               1024, 1024, 4,    16384, 4,  1024, 0,   128,  128};
    for (int32_t cls = 1; cls <= 17; ++cls) {
        // The outputs start at -1, a value none of the checks expects, so a getter that wrote
        // nothing would be noticed even where 0 is the right answer.
        int32_t bits = -1, mode = -1, unit = -1;
        m.GetMetrics(cls, &bits);
        m.GetPointSymbol(cls, &mode);
        m.GetUnits(cls, &unit);
        EXPECT_EQ(m.GetActive(cls), 0) << cls;
        EXPECT_EQ(bits, 0) << cls;
        EXPECT_EQ(unit, units[cls]) << cls;
        const bool two = cls == 2 || cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 10 || cls >= 15;
        EXPECT_EQ(mode, two ? 2 : 1) << cls;
    }
    // Neither Init with bare defaults nor the getters may send a property to the view.
    EXPECT_TRUE(view.properties.empty());
    int32_t unit = -1;
    // The call succeeds and writes 0 over the -1, so a caller can't learn from the result code
    // that the class is unknown.
    EXPECT_EQ(m.GetUnits(18, &unit), win::S_OK);
    EXPECT_EQ(unit, 0) << "a class outside the table";
}

// Both functions turn a setting into the id of a view property and its value. S_OK gives both.
// S_FALSE means that there is no such property for the class. E_FAIL means that the property
// exists but has no value for this unit, so the id is given and the value is -1.
TEST(LayerSettings, TheViewPropertiesOfUnitsAndPointSymbols)
{
    int32_t property = 0, value = 0;
    EXPECT_EQ(cWeatherObjects::GetUnitsProperty(kPressure, kUnitPascal, &property, &value), win::E_FAIL);
    EXPECT_EQ(property, 1023);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(cWeatherObjects::GetUnitsProperty(kWind, kUnitBeaufort, &property, &value), win::S_OK);
    EXPECT_EQ(property, 1020);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(cWeatherObjects::GetUnitsProperty(kCloudCover, kUnitPercent, &property, &value), win::S_FALSE);
    EXPECT_EQ(property, -1);
    EXPECT_EQ(cWeatherObjects::GetUnitsProperty(kCurrent, kUnitKnots, nullptr, &value), win::E_INVALIDARG);
    // The view's value is one less than the mode: mode 2 becomes 1 here, and mode 1 becomes 0 for
    // pressure in the next test.
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(kTotalWaves, 2, &property, &value), win::S_OK);
    EXPECT_EQ(property, 1003);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(kCycloneTrack, 1, &property, &value), win::S_FALSE);
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(18, 1, &property, &value), win::S_FALSE);
}

// The class number inside a record decides where it belongs, not the record's position: record 0
// sets class 4. The file must be written before Init, which reads it.
TEST(LayerSettings, WeatherParamsAreReadOverTheDefaults)
{
    TempProgramFolder home;
    // written by another run: three records in another order, one without its unit, and faults
    home.write("Weather.ini", "[Weather Params]\r\nWindInKnots=1\r\nNumParams=5\r\n"
                              "Class0=4\r\nMetrics0=5\r\nPointSymbol0=2\r\nUnits0=128\r\nActive0=1\r\n"
                              "Class1=1\r\nMetrics1=6\r\nPointSymbol1=1\r\nActive1=1\r\n"
                              "Class2=8\r\nMetrics2=1\r\nPointSymbol2=1\r\nUnits2=2048\r\nActive2=0\r\n"
                              "Class3=44\r\nMetrics3=7\r\nActive3=1\r\n"
                              "Class4=3\r\nUnits4=1024\r\n");
    test::RecordingView view;
    WeatherManager2 m;
    ASSERT_EQ(m.Init(&view), win::S_OK);
    EXPECT_TRUE(m.GetWindInKnots());
    int32_t unit = 0, bits = 0;
    m.GetUnits(kWind, &unit);
    EXPECT_EQ(unit, 128) << "the record keeps m/s";
    // The switch for wind in knots changes only what the view is sent. The record keeps 128, so
    // its own unit is not lost.
    EXPECT_EQ(view.properties.at(1020), 0) << "the view draws wind in knots";
    EXPECT_EQ(view.properties.at(1000), 1);
    m.GetMetrics(kPressure, &bits);
    EXPECT_EQ(bits, 6) << "a record without its unit";
    EXPECT_EQ(m.GetActive(kPressure), 1);
    EXPECT_EQ(view.properties.at(1004), 0);
    // The pressure record has no unit, so property 1023 is never sent, while its point symbol is.
    EXPECT_EQ(view.properties.count(1023), 0u);
    // The unit reaches the view although the record says Active2=0. The key 1024 is the id of a
    // view property here, not the unit of the same number.
    m.GetUnits(kSwellWaves, &unit);
    EXPECT_EQ(unit, 2048);
    EXPECT_EQ(view.properties.at(1024), 1);
    m.GetUnits(kTemperature, &unit);
    EXPECT_EQ(unit, int32_t(kUnitCelsius)) << "metres are no temperature unit: the default stays";
    EXPECT_EQ(m.GetActive(kCurrent), 0) << "classes the file does not name keep their defaults";
}

// The inner block destroys the first manager before the file is looked at, so whatever is saved at
// its end is already there. The folder lies outside the block because the second manager reads
// from it.
TEST(LayerSettings, SettingsSurviveTheManager)
{
    TempProgramFolder home;
    {
        test::RecordingView view;
        WeatherManager2 m;
        ASSERT_EQ(m.Init(&view), win::S_OK);
        m.SetActive(kWind, 1);
        m.SetMetrics(kWind, kMetricsValues | kMetricsArea);
        m.SetUnits(kWind, kUnitKnots);
        m.SetPointSymbol(kWind, 1);
        m.SetWindInKnots(true);
    }
    const std::string bytes = korvan::test::readFile(home / "Weather.ini");
    // The file starts with the byte order mark of UTF-16 in little-endian order, so it can't be
    // compared as plain 8-bit text. The keys are read through IniFile instead.
    ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
    win::IniFile ini(home / "Weather.ini");
    // All 17 classes are written, not just the one that was changed. Records count from 0, so
    // class 4 is record 3.
    EXPECT_EQ(ini.ReadString("Weather Params", "NumParams", ""), "17");
    EXPECT_EQ(ini.ReadString("Weather Params", "Class3", ""), "4");
    EXPECT_EQ(ini.ReadString("Weather Params", "Metrics3", ""), "5");
    test::RecordingView view;
    WeatherManager2 m;
    ASSERT_EQ(m.Init(&view), win::S_OK);
    int32_t unit = 0, mode = 0;
    m.GetUnits(kWind, &unit);
    m.GetPointSymbol(kWind, &mode);
    EXPECT_EQ(unit, int32_t(kUnitKnots));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(m.GetActive(kWind), 1);
    EXPECT_TRUE(m.GetWindInKnots());
    EXPECT_EQ(m.SetUnits(kWind, kUnitKnots), win::S_OK);
    // This manager was never given a view by Init, and both setters refuse for that reason. The
    // same call has just succeeded on the manager that has one.
    WeatherManager2 withoutView;
    EXPECT_EQ(withoutView.SetUnits(kWind, kUnitKnots), win::E_FAIL);
    EXPECT_EQ(withoutView.SetPointSymbol(kWind, 1), win::E_FAIL);
}

TEST(LayerSettings, TheWeatherWindowsRecordsOfTheLoadedLayers)
{
    TempProgramFolder home;
    const std::filesystem::path file = home / "f.grb";
    ASSERT_TRUE(test::writeForecast(file, {{"10u", 3}, {"10v", 4}, {"shww", 1.5}, {"prmsl", 101000}}));
    test::RecordingView view;
    WeatherManager2 m;
    ASSERT_EQ(m.Init(&view), win::S_OK);
    std::vector<TWParam> list;
    EXPECT_EQ(m.GetParamList(&list), win::E_ABORT) << "no data";
    ASSERT_EQ(m.LoadWeatherFile(file.string()), win::S_OK);
    ASSERT_EQ(m.GetParamList(&list), win::S_OK);
    std::vector<int32_t> types;
    for (const TWParam& p : list) types.push_back(p.Type);
    // layers: wind, wind waves, pressure, its centres; wind waves are left out
    EXPECT_EQ(types, (std::vector<int32_t>{kWind, kPressure, kPressureCentres}));
    // A reference into the list, so the list must not be filled again while it is in use. The
    // changes below are made on a copy.
    const TWParam& wind = list[0];
    EXPECT_EQ(wind.Name, "Wind");
    EXPECT_TRUE(wind.Present && wind.CanArea && wind.CanValues && wind.CanPointSymbol && !wind.CanLines);
    EXPECT_FALSE(wind.PointSymbol) << "mode 2 by default";

    // The record asks for lines too, though CanLines is false. GetParam then overwrites the same
    // record by its Type, so the checks see what the manager kept and not what was asked.
    TWParam p = wind;
    p.Active = true;
    p.ShowArea = p.ShowValues = p.ShowLines = true;
    p.PointSymbol = true;
    p.Units = kUnitKnots;
    ASSERT_EQ(m.SetParam(&p), win::S_OK);
    ASSERT_EQ(m.GetParam(&p), win::S_OK);
    EXPECT_TRUE(p.Active && p.ShowArea && p.ShowValues && p.PointSymbol);
    EXPECT_FALSE(p.ShowLines) << "wind has no lines";
    EXPECT_EQ(p.Units, int32_t(kUnitKnots));

    // The forecast has no cyclones, and still the record is accepted. For wind a set PointSymbol
    // stands for mode 1; here it changes nothing.
    TWParam cyclone;
    cyclone.Type = kCyclone;
    cyclone.PointSymbol = true;
    ASSERT_EQ(m.SetParam(&cyclone), win::S_OK);
    int32_t mode = 0;
    m.GetPointSymbol(kCyclone, &mode);
    EXPECT_EQ(mode, 2) << "cyclones always take mode 2";
    // A record whose Type was not set names no class and is refused.
    TWParam none;
    EXPECT_EQ(m.SetParam(&none), win::E_INVALIDARG);
}

}  // namespace
}  // namespace korvan::weather
