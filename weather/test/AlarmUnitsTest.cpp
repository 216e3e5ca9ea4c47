// Unit conversion of alarm thresholds and the units an alarm quantity offers.
#include <gtest/gtest.h>

#include "weather/AlarmRecords.h"
#include "weather/AlarmUnits.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;

// A target of 0 asks for the base unit. The operator matters for Beaufort, where one number covers
// a range of speeds and a single bound has to be chosen.
TEST(AlarmUnitConversion, ThresholdsToTheBaseUnitAndBetweenUnits)
{
    struct Case {
        int32_t from;
        double value;
        int32_t to, op;
        double result;
    };
    // Beaufort 5 spans 7.95 to 10.75 m/s: "below" takes the start, "above" and "above or equal"
    // take the end. A fraction is dropped, so 5.9 counts as 5. Conversions between two units go
    // through the base unit: 10 mph becomes 4.47 m/s first and is then multiplied by 1.94254 for
    // knots.
    const std::vector<Case> cases{
        {kUnitKnots, 25, 0, 0, 12.869747855900007},
        {kUnitHectoPascal, 1013.25, 0, 0, 101325},
        {kUnitMmHg, 760, 0, 0, 101324.957},
        {kUnitPascal, 101325, 0, 0, 1013.25},
        {kUnitBeaufort, 5, 0, kOpBelow, 7.95},
        {kUnitBeaufort, 5, 0, kOpAbove, 10.75},
        {kUnitBeaufort, 5, 0, kOpAboveOrEqual, 10.75},
        {kUnitBeaufort, 5.9, 0, kOpAbove, 10.75},
        {kUnitBeaufort, 11, 0, kOpAbove, 32.65},
        {kUnitBeaufort, 12, 0, kOpBelow, 32.65},
        {kUnitBeaufort, 5, kUnitKnots, kOpAbove, 10.75 * 1.94254},
        {kUnitFeet, 2, kUnitMetres, 0, 0.6096},
        {kUnitFeet, 2, kUnitInches, 0, 0.6096},
        {kUnitCelsius, 20, kUnitFahrenheit, 0, 68},
        {kUnitFahrenheit, 68, kUnitCelsius, 0, 20},
        {kUnitKelvin, 300, kUnitCelsius, 0, 26.85},
        {kUnitCelsius, 20, 0, 0, 293.15},
        {kUnitMetresPerSecond, 20, kUnitBeaufort, 0, 8},
        {kUnitMilesPerHour, 10, kUnitKnots, 0, 10 * 0.4470392589877243 * 1.94254},
        {kUnitMillimetres, 25.4, kUnitInches, 0, 1},
        {kUnitPercent, 40, 0, 0, 40},
        {kUnitKnots, 10, kUnitKnots, 0, 10},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a conversion that succeeds without writing
        // its result is noticed.
        double r = -1;
        ASSERT_EQ(ConvertUnit(c.from, c.value, c.to, &r, c.op), win::S_OK);
        // The factors amount to a relative tolerance of one millionth, with 1e-6 as the floor for
        // results below 1; for 101325 about 0.1 is allowed.
        EXPECT_NEAR(r, c.result, 1e-3 * std::max(1.0, std::abs(c.result)) * 1e-3) << c.from << " " << c.value << " " << c.to;
    }
    EXPECT_EQ(ConvertUnit(kUnitKnots, 1, 0, nullptr, 0), win::E_INVALIDARG);
}

TEST(AlarmUnitConversion, TheUnitsEachQuantityOffers)
{
    // The name list starts with one entry to show that the call appends and does not clear; hence
    // names is one longer than the codes. Callers reusing a list have to empty it themselves.
    const auto codes = [](int32_t cls, int32_t attribute) {
        const TWAttribute a{cls, attribute, ""};
        std::vector<std::string> names{"kept"};
        std::vector<int32_t> out;
        EXPECT_EQ(GetAttributeUnits(&a, &names, &out), win::S_OK);
        EXPECT_EQ(names.size(), out.size() + 1) << "appended";
        return out;
    };
    EXPECT_EQ(codes(kWind, kAttrDirection), std::vector<int32_t>{kUnitDegrees});
    // The order is compared too: wind starts with metres per second, current with knots.
    EXPECT_EQ(codes(kWind, kAttrSpeed), (std::vector<int32_t>{kUnitMetresPerSecond, kUnitKnots, kUnitMilesPerHour, kUnitBeaufort}));
    EXPECT_EQ(codes(kCurrent, kAttrSpeed),
              (std::vector<int32_t>{kUnitKnots, kUnitMetresPerSecond, kUnitMilesPerHour, kUnitCentimetresPerSecond}));
    EXPECT_EQ(codes(kWindWaves, kAttrWaveHeight), (std::vector<int32_t>{kUnitMetres, kUnitFeet})) << "though no alarm uses it";
    EXPECT_EQ(codes(kTotalWaves, kAttrWavePeriod), std::vector<int32_t>{kUnitSeconds});
    // A pair with no units is not an error: the lambda still expects S_OK, and the lists simply
    // gain nothing.
    EXPECT_TRUE(codes(kWind, kAttrWaveHeight).empty());
    EXPECT_TRUE(codes(kCyclone, kAttrSpeed).empty());
    std::vector<std::string> names;
    std::vector<int32_t> out;
    EXPECT_EQ(GetAttributeUnits(nullptr, &names, &out), win::E_INVALIDARG);
}

}  // namespace
}  // namespace korvan::weather
