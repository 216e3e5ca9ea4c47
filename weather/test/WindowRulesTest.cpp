// The rules the weather window works by: the easy view's themes and the custom view's choices
// turned into presentations, the forecast period's track bar and clamping, the age of a stored
// forecast, the legend pictures and unit lists, and the lines beside the chart cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/CursorInfo.h"
#include "weather/ForecastPeriod.h"
#include "weather/LegendAndUnits.h"
#include "weather/ViewRules.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;

// Every class present and able to show every presentation, with all switched on.
std::vector<TWParam> AllClasses()
{
    std::vector<TWParam> params;
    // Class numbers start at 1, so class c lies at index c - 1. The tests and Shown look classes
    // up that way, and a list built in another order would break them silently.
    for (int32_t c = 1; c <= kClassCount; ++c) {
        TWParam p;
        p.Type = c;
        // All switches start on, so a rule passes only if it also turns off what it does not want;
        // anything it forgets shows up as an extra letter in Shown.
        p.Present = p.Active = p.ShowArea = p.ShowLines = p.ShowValues = p.PointSymbol = true;
        p.CanArea = p.CanLines = p.CanValues = p.CanPointSymbol = true;
        params.push_back(p);
    }
    return params;
}

// "A" area, "L" lines, "V" values, "P" point symbol; "" for a class switched off.
std::string Shown(const std::vector<TWParam>& params, int32_t c)
{
    const TWParam& p = params[c - 1];
    if (!p.Active) return "";
    // The letters keep the fixed order A, L, V, P, so one string comparison checks all four
    // switches at once: areas with values read "AV" and not "VA".
    return std::string(p.ShowArea ? "A" : "") + (p.ShowLines ? "L" : "") + (p.ShowValues ? "V" : "") + (p.PointSymbol ? "P" : "");
}

// One set of pressed themes with the letters expected afterwards, named per class; the name goes
// into the failure message.
struct EasyCase {
    const char* name;
    EasyThemes themes;
    std::vector<std::pair<int32_t, const char*>> expected;  // every other class is off
};

// Each case runs the rules on a full list and then checks all classes, those it does not name
// included. Pressure alone gives "AL", but with wind the areas pass to wind and pressure keeps
// "L".
TEST(EasyView, ThemesBecomePresentationsByTheFixedRules)
{
    const EasyCase cases[] = {
        {"pressure alone: areas, isobars and the high and low marks", {.pressure = true},
         {{kPressure, "AL"}, {kPressureCentres, "V"}}},
        {"pressure and wind: isobars, arrows with wind areas", {.pressure = true, .wind = true},
         {{kPressure, "L"}, {kPressureCentres, "V"}, {kWind, "AV"}}},
        {"wind and waves: wave areas and lines, wind arrows without areas", {.wind = true, .waves = true},
         {{kWind, "V"}, {kTotalWaves, "AL"}}},
        {"waves alone: areas, lines and arrows", {.waves = true}, {{kTotalWaves, "ALV"}}},
        {"temperature with pressure: no isotherms", {.pressure = true, .temperature = true},
         {{kPressure, "L"}, {kPressureCentres, "V"}, {kTemperature, "A"}}},
        {"temperature alone: areas and isotherms", {.temperature = true}, {{kTemperature, "AL"}}},
        {"clouds and rain together", {.clouds = true, .rain = true}, {{kCloudCover, "A"}, {kPrecipitation, "A"}}},
        {"alarms and cyclones do not count as themes", {.pressure = true, .cyclones = true, .alarms = true},
         {{kPressure, "AL"}, {kPressureCentres, "V"}, {kAlarmZone, "A"}, {kCycloneTrack, "L"}, {kCyclone, "V"}}},
        {"nothing pressed: everything off", {}, {}},
    };
    for (const EasyCase& c : cases) {
        // A new list for each case, so that no switch turned off by one case can make the next one
        // pass.
        std::vector<TWParam> params = AllClasses();
        ApplyEasyThemes(c.themes, params);
        for (int32_t cls = 1; cls <= kClassCount; ++cls) {
            // Stays empty when the case does not name the class, which is what Shown gives for a
            // class that is off. The comparison below thus also proves that unnamed classes were
            // switched off.
            std::string expected;
            for (const auto& [k, shown] : c.expected)
                if (k == cls) expected = shown;
            EXPECT_EQ(Shown(params, cls), expected) << c.name << ", class " << cls;
        }
    }
}

TEST(EasyView, ClassesNotPresentAreLeftAsTheyWereAndButtonsShowTheirPresentation)
{
    std::vector<TWParam> params = AllClasses();
    // Wind is not among the pressed themes, so if it were present the rules would turn it off and
    // Shown would give "". The full "ALVP" shows that the class was passed over.
    params[kWind - 1].Present = false;
    ApplyEasyThemes({.pressure = true}, params);
    EXPECT_EQ(Shown(params, kWind), "ALVP") << "a class missing from the data keeps its settings";

    TWParam wind;
    wind.Type = kWind;
    wind.Active = wind.ShowValues = true;
    EXPECT_TRUE(EasyButtonShowsDown(wind));
    // Wind stays active here and has a presentation, so the false result can come only from its
    // values being off.
    wind.ShowValues = false, wind.ShowArea = true;
    EXPECT_FALSE(EasyButtonShowsDown(wind)) << "wind shows down by its arrows only";
    TWParam pressure;
    pressure.Type = kPressure;
    // Lines are set before the class is made active, so the two checks differ in that one switch.
    pressure.ShowLines = true;
    EXPECT_FALSE(EasyButtonShowsDown(pressure)) << "not active";
    pressure.Active = true;
    EXPECT_TRUE(EasyButtonShowsDown(pressure));
}

TEST(CustomView, ChoicesBecomePresentations)
{
    std::vector<TWParam> params = AllClasses();
    params[kWind - 1].CanPointSymbol = true;
    params[kTotalWaves - 1].CanPointSymbol = false;
    // Temperature is named for the area and the first lines, and the two choices add up to "AL" on
    // one class. Wind is named under values and by its arrows as well, which tests which of the
    // two wins. Total waves are not chosen and must end up off.
    ApplyCustomChoices({.area = kTemperature, .lines1 = kTemperature, .lines2 = kPressure, .values = kWind,
                        .windArrows = true, .swellArrows = true, .alarms = true, .cyclones = true},
                       params);
    EXPECT_EQ(Shown(params, kTemperature), "AL");
    EXPECT_EQ(Shown(params, kPressure), "L");
    EXPECT_EQ(Shown(params, kPressureCentres), "V") << "the high and low marks go with the isobars";
    EXPECT_EQ(Shown(params, kWind), "VP") << "numbers under Values; no arrows beside them";
    EXPECT_EQ(Shown(params, kSwellWaves), "V") << "swell arrows";
    EXPECT_EQ(Shown(params, kTotalWaves), "");
    EXPECT_EQ(Shown(params, kAlarmZone), "A");
    EXPECT_EQ(Shown(params, kCycloneTrack), "L");
    EXPECT_EQ(Shown(params, kCyclone), "V");
    EXPECT_EQ(Shown(params, kCurrent), "");

    // A full list again, since the choices above have already switched classes off. PointSymbol
    // itself starts on for total waves while CanPointSymbol is off, so the expected "V" also
    // requires the rule to clear the switch.
    params = AllClasses();
    params[kTotalWaves - 1].CanPointSymbol = false;
    ApplyCustomChoices({.values = kTotalWaves}, params);
    EXPECT_EQ(Shown(params, kTotalWaves), "V") << "a class without point symbols shows values, not numbers";
}

TEST(ForecastPeriod, TrackBarHoursAndClamping)
{
    // A whole day number, so hours can be added as plain fractions of a day.
    const double start = 46000.0;
    EXPECT_EQ(WholeHours(start, start + 10), 240);
    // Position 100 of 240 hourly steps is 100 hours, that is 4 days and 4 hours after the start.
    EXPECT_DOUBLE_EQ(TrackBarTime(100, 240, start, start + 10), start + 4 + 4.0 / 24);
    const double shortEnd = start + 2 + 1.5 / 24;  // 2 days 1 hour 30 minutes
    // The period lasts 49.5 hours and the half hour is dropped.
    EXPECT_EQ(WholeHours(start, shortEnd), 49);
    // Counted in hours, position 49 would lie half an hour before the end, so the last position
    // needs its own rule for the end to be reachable.
    EXPECT_DOUBLE_EQ(TrackBarTime(49, 49, start, shortEnd), shortEnd) << "the last position is the end itself";
    EXPECT_DOUBLE_EQ(TrackBarTime(0, 49, start, shortEnd), start);
    EXPECT_EQ(WholeHours(start, start + 3.0 / 24 - 1e-12), 3) << "a day fraction a hair below the hour";

    // The flags tell whether the time can still move back or forward from where it ends up. One
    // hour in, less three hours, is two hours before the start: it becomes the start with back
    // closed. Day 9.5 plus one is day 10.5: it becomes day 10 with forward closed. A time lying on
    // an edge closes that side as well.
    struct Case {
        double time, expected;
        bool back, forward;
    } cases[] = {
        {start + 1.0 / 24 - kThreeHours, start, false, true},  // back 3 hours one hour after the start
        {start + 9.5 + kOneDay, start + 10, true, false},       // forward a day less than a day before the end
        {start + 5, start + 5, true, true},
        {start - 100, start, false, true},
        {start + 10, start + 10, true, false},
    };
    for (const Case& c : cases) {
        const ClampedTime t = ClampToPeriod(c.time, start, start + 10);
        EXPECT_DOUBLE_EQ(t.time, c.expected) << c.time;
        EXPECT_EQ(t.backOpen, c.back) << c.time;
        EXPECT_EQ(t.forwardOpen, c.forward) << c.time;
    }
    // Start and end are the same moment, so a time one day later comes back to it and there is
    // nowhere to go forward.
    const ClampedTime instant = ClampToPeriod(start + 1, start, start);
    EXPECT_DOUBLE_EQ(instant.time, start);
    EXPECT_FALSE(instant.forwardOpen);
}

TEST(ForecastPeriod, AgeOfAStoredForecast)
{
    const double now = 46000.5;
    // With a period of 10 days, an age of 2 days is below half of it, 6 days is past half, and 11
    // days is past its end.
    EXPECT_EQ(ForecastAgeState(now - 2, 10, now), 0);
    EXPECT_EQ(ForecastAgeState(now - 6, 10, now), 1);
    EXPECT_EQ(ForecastAgeState(now - 11, 10, now), 2);
    EXPECT_EQ(ForecastAgeState(now - 5, 10, now), 0) << "half its period exactly is still current";
}

TEST(Legend, PicturesByClassAndWindUnit)
{
    // The knots flag goes before the unit: Beaufort with it set gives the knots picture. Unit 0
    // also falls back to knots, while a unit that does not measure wind gives no picture.
    struct Case {
        int32_t c, unit;
        bool knots;
        const char* file;
    } cases[] = {
        {kPressure, 0, false, "pressure.png"},     {kPressureCentres, 0, false, "pressure.png"},
        {kWind, kUnitMetresPerSecond, false, "wind_ms.png"},
        {kWind, 0, false, "wind_kn.png"},          {kWind, kUnitBeaufort, true, "wind_kn.png"},
        {kWind, kUnitBeaufort, false, "wind_bft.png"}, {kWind, kUnitMilesPerHour, false, "wind_mph.png"},
        {kWind, kUnitHectoPascal, false, ""},      {kCyclone, 0, false, "cyclones.png"},
        {kCycloneTrack, 0, false, "cyclones.png"}, {kWindWaves, 0, false, ""},
        {kAlarmZone, 0, false, ""},                {kWaterLevel, 0, false, "waterlevel.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(LegendFile(c.c, c.unit, c.knots), c.file) << c.c << " " << c.unit;
    // An entry offered without loaded data must have a picture even with unit 0, or choosing it
    // would have no file to show.
    for (const LegendEntry& e : kLegendWithoutData) EXPECT_FALSE(LegendFile(e.weatherClass, 0, false).empty()) << e.text;
}

TEST(Units, ListsReadOneClassAndWriteTheirs)
{
    const auto& lists = UnitLists();
    // One choice in this list sets the unit of three classes, so air, dew point and sea
    // temperature cannot drift apart.
    EXPECT_EQ(lists[1].writeClasses, (std::vector<int32_t>{kTemperature, kDewPoint, kSeaTemperature}));
    EXPECT_EQ(UnitIndex(lists[1], kUnitFahrenheit), 1);
    EXPECT_EQ(lists[5].writeClasses, (std::vector<int32_t>{kTotalWaves, kSwellWaves, kWindWaves}));
    EXPECT_EQ(UnitIndex(lists[5], kUnitFeet), 1);
    EXPECT_EQ(lists[2].unitWithoutChoice, kUnitMetresPerSecond) << "the wind list without a choice writes m/s";
    EXPECT_TRUE(lists[6].redrawClasses.empty()) << "cyclone wind never redraws by itself";
    // An index of -1 is also how a combo box shows no selection.
    EXPECT_EQ(UnitIndex(lists[0], kUnitPascal), -1) << "a unit the list does not offer";
}

TEST(CursorInfo, LinesByMode)
{
    // The short names are padded to eight characters, so the colons of the lines stand under each
    // other.
    TWValue wind{.Type = kWind, .ShortName = "Wind    ", .ValueText = "12 kn", .FullText = "12 kn 270°", .Active = true};
    // An inactive value without text: it drops out in the visible mode, while the modes for all
    // values keep its name and colon with no blank after it.
    TWValue rain{.Type = kPrecipitation, .ShortName = "Rain    ", .ValueText = "", .FullText = "", .Active = false};
    TWValue cyclone{.Type = kCyclone, .FullText = "KATE\r\n85 kn"};
    const std::vector<TWValue> values{wind, rain};
    EXPECT_TRUE(CursorInfoLines(values, kCursorInfoNone, true).empty());
    // The cyclone mode ignores other classes, so a list of wind and rain gives no lines.
    EXPECT_TRUE(CursorInfoLines(values, kCursorInfoCyclone, true).empty());
    EXPECT_EQ(CursorInfoLines(values, kCursorInfoVisible, true), (std::vector<std::string>{"Wind    : 12 kn"}));
    EXPECT_EQ(CursorInfoLines(values, kCursorInfoAll, true), (std::vector<std::string>{"Wind    : 12 kn", "Rain    :"}));
    EXPECT_EQ(CursorInfoLines(values, kCursorInfoDetailed, true),
              (std::vector<std::string>{"Wind    : 12 kn 270°", "Rain    :"}));
    EXPECT_TRUE(CursorInfoLines(values, kCursorInfoAll, false).empty()) << "graph page open or no forecast";
    // The last argument is false here and the lines still come, so the cyclone mode does not
    // depend on it as the mode above does. The text is split at its line break into two lines.
    EXPECT_EQ(CursorInfoLines({cyclone}, kCursorInfoCyclone, false), (std::vector<std::string>{"KATE", "85 kn"}));
    EXPECT_TRUE(CursorInfoLines({cyclone}, kCursorInfoNone, true).empty());
}

}  // namespace
}  // namespace korvan::weather
