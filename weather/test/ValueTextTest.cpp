// Class and unit names, the Beaufort scale and the value texts of one weather value.
#include <gtest/gtest.h>

#include "weather/ValueText.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using win::Variant;

TEST(WeatherNames, ClassesUnitsAndTheBeaufortScale)
{
    EXPECT_EQ(LayerName(7), "Ice Consentr.");
    // Short names are filled up with blanks to eight characters, so the trailing blanks belong to
    // the expected text.
    EXPECT_EQ(ShortName(9), "Wnd Wv  ");
    EXPECT_EQ(LongName(14), "Total Waterlevel");
    EXPECT_EQ(LongName(2), "");
    EXPECT_EQ(LayerName(18), "");
    EXPECT_EQ(UnitName(kUnitDegrees, true), "\u00B0") << "the degree sign alone";
    EXPECT_EQ(UnitName(kUnitKelvin, true), "\u00B0K");
    EXPECT_EQ(UnitName(kUnitCentimetresPerSecond, false), "CM/Second");
    // Neither 3 nor 0 is a unit with a name; both give an empty text rather than an error.
    EXPECT_EQ(UnitName(3, true), "");
    EXPECT_EQ(UnitName(0, false), "");
    struct Row {
        double speed, number;
    };
    // A bound belongs to the range above it: 0.2499 is still 0 and 0.25 is already 1. Speeds below
    // zero count as 0, and 12 has no upper end.
    for (const Row& r : std::vector<Row>{{0.2499, 0}, {0.25, 1}, {7.95, 5}, {10.7499, 5}, {32.6499, 11}, {32.65, 12}, {80, 12}, {-3, 0}})
        EXPECT_EQ(BeaufortNumber(r.speed), r.number) << r.speed;
    // With true the upper bound is asked for: force 5 runs from 7.95 to 10.75. A force off the
    // scale, such as -1, gives the last bound, 32.65.
    EXPECT_DOUBLE_EQ(BeaufortBound(0, false), 0);
    EXPECT_DOUBLE_EQ(BeaufortBound(5, false), 7.95);
    EXPECT_DOUBLE_EQ(BeaufortBound(5, true), 10.75);
    EXPECT_DOUBLE_EQ(BeaufortBound(10, true), 28.45);
    EXPECT_DOUBLE_EQ(BeaufortBound(11, true), 32.65);
    EXPECT_DOUBLE_EQ(BeaufortBound(12, false), 32.65);
    EXPECT_DOUBLE_EQ(BeaufortBound(-1, true), 32.65);
}

// Sets only what FillValueText reads to choose names, unit and format. The other fields keep their
// initial values.
TWValue record(int32_t cls, int32_t unit)
{
    TWValue r;
    r.Type = cls;
    r.Units = unit;
    return r;
}

TEST(WeatherValueText, WindInBeaufortCollectsSpeedAndDirection)
{
    // One record is passed to each call, and each call adds its own part. The full text is put
    // together from what has been collected so far.
    TWValue r = record(kWind, kUnitBeaufort);
    ASSERT_EQ(FillValueText(kAttrSpeed, Variant(8.0), &r), win::S_OK);
    ASSERT_EQ(FillValueText(kAttrDirection, Variant(225.0), &r), win::S_OK);
    EXPECT_EQ(r.ValueText, " 5 Bft (Fresh Breeze)");
    EXPECT_EQ(r.Direction, 225);
    EXPECT_EQ(r.FullText, " 5 Bft (Fresh Breeze) 225\u00B0");
    // The value stays in m/s. Only the text carries the force, 5 because 8.0 lies between 7.95 and
    // 10.75.
    EXPECT_EQ(r.Value, 8.0);
    EXPECT_EQ(r.LongName, "Wind");
    EXPECT_EQ(r.ShortName, "Wind    ");
    // a negative speed is on no range of the scale: the value text stays
    ASSERT_EQ(FillValueText(kAttrSpeed, Variant(-1.0), &r), win::S_OK);
    EXPECT_EQ(r.ValueText, " 5 Bft (Fresh Breeze)");
    EXPECT_EQ(r.Value, -1.0);
}

TEST(WeatherValueText, ValuesInTheRecordsUnit)
{
    struct Case {
        int32_t cls, unit, attribute;
        double value;
        std::string text;
        double stored;
    };
    // The stored value does not follow the unit of the text. Pressure is kept in hPa (100000 / 100
    // = 1000) and temperature in degrees Celsius (293.15 - 273.15 = 20), while a current of 1.0 is
    // kept as 1.94254. The text 273.1 comes from 273.15 being slightly smaller as a double, so it
    // rounds down.
    const std::vector<Case> cases{
        {kPressure, kUnitMmHg, kAttrPressure, 100000, "750.1 mmHg", 1000},
        {kPressure, kUnitHectoPascal, kAttrPressure, 100000, "1000.0 hPa", 1000},
        {kPressure, kUnitPascal, kAttrPressure, 100000, "100000.0 Pa", 1000},
        {kPressure, 0, kAttrPressure, 100000, "100000.0 Pa", 1000},
        {kTemperature, kUnitCelsius, kAttrTemperature, 293.15, "20.0 \u00B0C", 20},
        {kSeaTemperature, kUnitFahrenheit, kAttrTemperature, 293.15, "68.0 \u00B0F", 20},
        {kDewPoint, kUnitKelvin, kAttrTemperature, 273.15, "273.1 \u00B0K", 0},
        {kWind, kUnitKnots, kAttrSpeed, 10, "19.4 kn", 10},
        {kWind, kUnitMilesPerHour, kAttrSpeed, 10, "22.4 mph", 10},
        {kCurrent, kUnitCentimetresPerSecond, kAttrSpeed, 1.0, "100.0 cm/s", 1.94254},
        {kPrecipitation, kUnitInches, kAttrPrecipitation, 25.4, "1.0 in", 25.4},
        {kCloudCover, kUnitPercent, kAttrCloudCover, 75, "75.0 %", 75},
        {kSwellWaves, kUnitFeet, kAttrWaveHeight, 3.048, "10.0 ft", 3.048},
        {kWaterLevel, kUnitMetres, kAttrSeaLevel, -0.4, "-0.4 m", -0.4},
    };
    for (const Case& c : cases) {
        TWValue r = record(c.cls, c.unit);
        ASSERT_EQ(FillValueText(c.attribute, Variant(c.value), &r), win::S_OK);
        EXPECT_EQ(r.ValueText, c.text) << c.cls << " " << c.unit;
        EXPECT_NEAR(r.Value, c.stored, 1e-9) << c.cls << " " << c.unit;
    }
    // waves collect height, direction and period into one text
    TWValue waves = record(kTotalWaves, kUnitMetres);
    // The direction comes first on purpose: the text has its own fixed order and doesn't depend on
    // the order of the calls.
    FillValueText(kAttrWaveDirection, Variant(270.0), &waves);
    FillValueText(kAttrWaveHeight, Variant(2.5), &waves);
    FillValueText(kAttrWavePeriod, Variant(9.0), &waves);
    EXPECT_EQ(waves.FullText, "2.5 m 270\u00B0 9.0s");
}

TEST(WeatherValueText, RecordsThatTakeNoTextAndValuesThatAreNoNumber)
{
    // These calls report success yet leave the record empty, so S_OK alone does not mean that
    // there is a text.
    for (int32_t cls : {int32_t(kPressureCentres), int32_t(kAlarmZone), int32_t(kCycloneTrack), int32_t(kCyclone), 0, 18}) {
        TWValue r = record(cls, kUnitKnots);
        ASSERT_EQ(FillValueText(kAttrSpeed, Variant(3.0), &r), win::S_OK);
        EXPECT_TRUE(r.LongName.empty() && r.ValueText.empty() && r.Value == 0) << cls;
    }
    TWValue r = record(kWind, kUnitKnots);
    // A value other than 0, so that a field left alone can be told from one that was cleared.
    r.Value = 7;
    // The variant holds an integer. It is not converted to a floating-point number, so neither
    // text nor value is taken from it.
    ASSERT_EQ(FillValueText(kAttrSpeed, Variant(int32_t(3)), &r), win::S_OK);
    EXPECT_EQ(r.LongName, "Wind") << "the names are set";
    EXPECT_TRUE(r.ValueText.empty());
    EXPECT_EQ(r.Value, 7) << "the rest stays";
    EXPECT_EQ(FillValueText(0, Variant(1.0), &r), win::E_INVALIDARG);
    EXPECT_EQ(FillValueText(kAttrSpeed, Variant(1.0), nullptr), win::E_INVALIDARG);
}

}  // namespace
}  // namespace korvan::weather
