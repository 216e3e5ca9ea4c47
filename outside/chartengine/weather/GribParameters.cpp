/*
 * Maps the numeric code of a GRIB parameter to its weather class, component, source group, rank
 * and unit factor. Two constant tables, one per GRIB edition, hold the mapping; parameterUse picks
 * the table and the table number to look under, and find walks it from the top. The first entry
 * that fits wins, so an entry limited to one level type must stand before the general entry of the
 * same number. The level type then decides whether the rank from the table is kept or raised.
 * Nothing is changed at run time, so a lookup depends only on the code passed in.
 */
#include "outside/chartengine/weather/GribParameters.h"

#include <array>

namespace ce::weather {

namespace {

using K = ComponentKind;

// Groups start at 1, so no table entry shares the 0 that a default ParameterUse carries. Wind and
// current have two groups each: eastward and northward components pair up in one, speed and
// direction in the other, so a speed is never joined with a lone vector component.
enum Group : int32_t {
    kGroupPressure = 1, kGroupSurfacePressure, kGroupTemperature, kGroupWind, kGroupWindPolar, kGroupCurrent,
    kGroupCurrentPolar, kGroupPrecipitation, kGroupConvective, kGroupLargeScale, kGroupIce, kGroupSwell, kGroupWindWaves,
    kGroupTotalWaves, kGroupDewPoint, kGroupCloud, kGroupSeaTemperature, kGroupSeaLevel,
};

// The two editions number their level types differently: 102 is mean sea level in GRIB 1 but a
// height above mean sea level in GRIB 2, so these constants must not be exchanged.
constexpr long kMeanSea2 = 101;  // GRIB 2 level type of mean sea level
constexpr long kMeanSea1 = 102;  // GRIB 1

// One table row: the numbers to match and the use they give. With onlyLevel at -1 the row holds on
// every level type; a row that names a level type is passed over on the others.
struct Entry {
    long table, category, number;
    ParameterUse use;
    long onlyLevel = -1;  // the entry holds on this level type only
};

// Lets a table row leave out the usual case, rank 0 and factor 1. A factor needs the rank written
// out before it, as in the ice rows with 0, 100.
constexpr ParameterUse use(WeatherClass c, K k, int32_t a, int32_t g, int32_t rank = 0, double factor = 1)
{
    // The order must follow the fields of ParameterUse, since the braces fill them by position.
    return {c, k, a, g, rank, factor};
}

// GRIB 2, WMO code table 4.2.
constexpr std::array kGrib2{
    Entry{0, 3, 1, use(kPressure, K::Scalar, kAttrPressure, kGroupPressure)},
    Entry{0, 3, 0, use(kPressure, K::Scalar, kAttrPressure, kGroupPressure), kMeanSea2},
    Entry{0, 3, 0, use(kPressure, K::Scalar, kAttrPressure, kGroupSurfacePressure, 2)},
    Entry{0, 0, 0, use(kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature)},
    Entry{0, 0, 6, use(kDewPoint, K::Scalar, kAttrTemperature, kGroupDewPoint)},
    Entry{0, 2, 2, use(kWind, K::VectorEast, 0, kGroupWind)},
    Entry{0, 2, 3, use(kWind, K::VectorNorth, 0, kGroupWind)},
    Entry{0, 2, 1, use(kWind, K::Scalar, kAttrSpeed, kGroupWindPolar, 1)},
    Entry{0, 2, 0, use(kWind, K::Direction, kAttrDirection, kGroupWindPolar, 1)},
    Entry{0, 1, 8, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupPrecipitation)},
    Entry{0, 1, 10, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupConvective, 2)},
    Entry{0, 1, 9, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupLargeScale, 2)},
    Entry{0, 6, 1, use(kCloudCover, K::Scalar, kAttrCloudCover, kGroupCloud)},
    Entry{10, 0, 3, use(kTotalWaves, K::Scalar, kAttrWaveHeight, kGroupTotalWaves)},
    Entry{10, 0, 14, use(kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves)},
    Entry{10, 0, 10, use(kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves, 1)},
    Entry{10, 0, 15, use(kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves)},
    Entry{10, 0, 11, use(kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves, 1)},
    Entry{10, 0, 34, use(kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves, 1)},
    Entry{10, 0, 5, use(kWindWaves, K::Scalar, kAttrWaveHeight, kGroupWindWaves)},
    Entry{10, 0, 4, use(kWindWaves, K::Direction, kAttrWaveDirection, kGroupWindWaves)},
    Entry{10, 0, 6, use(kWindWaves, K::Scalar, kAttrWavePeriod, kGroupWindWaves)},
    Entry{10, 0, 8, use(kSwellWaves, K::Scalar, kAttrWaveHeight, kGroupSwell)},
    Entry{10, 0, 7, use(kSwellWaves, K::Direction, kAttrWaveDirection, kGroupSwell)},
    Entry{10, 0, 9, use(kSwellWaves, K::Scalar, kAttrWavePeriod, kGroupSwell)},
    Entry{10, 1, 2, use(kCurrent, K::VectorEast, 0, kGroupCurrent)},
    Entry{10, 1, 3, use(kCurrent, K::VectorNorth, 0, kGroupCurrent)},
    Entry{10, 1, 1, use(kCurrent, K::Scalar, kAttrSpeed, kGroupCurrentPolar, 1)},
    Entry{10, 1, 0, use(kCurrent, K::Direction, kAttrDirection, kGroupCurrentPolar, 1)},
    Entry{10, 2, 0, use(kIceConcentration, K::Scalar, kAttrIceConcentration, kGroupIce, 0, 100)},
    Entry{10, 3, 0, use(kSeaTemperature, K::Scalar, kAttrTemperature, kGroupSeaTemperature)},
    Entry{10, 3, 1, use(kWaterLevel, K::Scalar, kAttrSeaLevel, kGroupSeaLevel)},
};

// GRIB 1: WMO table 2 (parameters 1..127 of every table version below 128), then the ECMWF
// local tables 128 (atmosphere) and 140 (waves). The category field is unused.
constexpr long kWmo = 0;
// Parameter 1 stands twice: on level type 102 the first row gives mean sea level pressure with
// rank 0, while on level type 1 that row is skipped and the second gives surface pressure with
// rank 2. Swapped, the general row would catch both. Factors bring the tables to one unit: 0.005 m
// of precipitation from 128:228 becomes 5 mm, and a cloud fraction of 0.4 from 128:164 becomes 40
// percent.
constexpr std::array kGrib1{
    Entry{kWmo, 0, 2, use(kPressure, K::Scalar, kAttrPressure, kGroupPressure)},
    Entry{kWmo, 0, 1, use(kPressure, K::Scalar, kAttrPressure, kGroupPressure), kMeanSea1},
    Entry{kWmo, 0, 1, use(kPressure, K::Scalar, kAttrPressure, kGroupSurfacePressure, 2)},
    Entry{kWmo, 0, 11, use(kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature)},
    Entry{kWmo, 0, 17, use(kDewPoint, K::Scalar, kAttrTemperature, kGroupDewPoint)},
    Entry{kWmo, 0, 33, use(kWind, K::VectorEast, 0, kGroupWind)},
    Entry{kWmo, 0, 34, use(kWind, K::VectorNorth, 0, kGroupWind)},
    Entry{kWmo, 0, 32, use(kWind, K::Scalar, kAttrSpeed, kGroupWindPolar, 1)},
    Entry{kWmo, 0, 31, use(kWind, K::Direction, kAttrDirection, kGroupWindPolar, 1)},
    Entry{kWmo, 0, 61, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupPrecipitation)},
    Entry{kWmo, 0, 63, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupConvective, 2)},
    Entry{kWmo, 0, 62, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupLargeScale, 2)},
    Entry{kWmo, 0, 71, use(kCloudCover, K::Scalar, kAttrCloudCover, kGroupCloud)},
    Entry{kWmo, 0, 91, use(kIceConcentration, K::Scalar, kAttrIceConcentration, kGroupIce, 0, 100)},
    Entry{kWmo, 0, 80, use(kSeaTemperature, K::Scalar, kAttrTemperature, kGroupSeaTemperature)},
    Entry{kWmo, 0, 82, use(kWaterLevel, K::Scalar, kAttrSeaLevel, kGroupSeaLevel)},
    Entry{kWmo, 0, 100, use(kTotalWaves, K::Scalar, kAttrWaveHeight, kGroupTotalWaves)},
    Entry{kWmo, 0, 107, use(kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves)},
    Entry{kWmo, 0, 108, use(kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves)},
    Entry{kWmo, 0, 102, use(kWindWaves, K::Scalar, kAttrWaveHeight, kGroupWindWaves)},
    Entry{kWmo, 0, 101, use(kWindWaves, K::Direction, kAttrWaveDirection, kGroupWindWaves)},
    Entry{kWmo, 0, 103, use(kWindWaves, K::Scalar, kAttrWavePeriod, kGroupWindWaves)},
    Entry{kWmo, 0, 105, use(kSwellWaves, K::Scalar, kAttrWaveHeight, kGroupSwell)},
    Entry{kWmo, 0, 104, use(kSwellWaves, K::Direction, kAttrWaveDirection, kGroupSwell)},
    Entry{kWmo, 0, 106, use(kSwellWaves, K::Scalar, kAttrWavePeriod, kGroupSwell)},
    Entry{kWmo, 0, 49, use(kCurrent, K::VectorEast, 0, kGroupCurrent)},
    Entry{kWmo, 0, 50, use(kCurrent, K::VectorNorth, 0, kGroupCurrent)},
    Entry{kWmo, 0, 48, use(kCurrent, K::Scalar, kAttrSpeed, kGroupCurrentPolar, 1)},
    Entry{kWmo, 0, 47, use(kCurrent, K::Direction, kAttrDirection, kGroupCurrentPolar, 1)},
    Entry{128, 0, 151, use(kPressure, K::Scalar, kAttrPressure, kGroupPressure)},
    Entry{128, 0, 134, use(kPressure, K::Scalar, kAttrPressure, kGroupSurfacePressure, 2)},
    Entry{128, 0, 167, use(kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature)},
    Entry{128, 0, 130, use(kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature, 1)},
    Entry{128, 0, 168, use(kDewPoint, K::Scalar, kAttrTemperature, kGroupDewPoint)},
    Entry{128, 0, 165, use(kWind, K::VectorEast, 0, kGroupWind)},
    Entry{128, 0, 166, use(kWind, K::VectorNorth, 0, kGroupWind)},
    Entry{128, 0, 131, use(kWind, K::VectorEast, 0, kGroupWind, 1)},
    Entry{128, 0, 132, use(kWind, K::VectorNorth, 0, kGroupWind, 1)},
    Entry{128, 0, 207, use(kWind, K::Scalar, kAttrSpeed, kGroupWindPolar, 1)},
    Entry{128, 0, 228, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupPrecipitation, 0, 1000)},
    Entry{128, 0, 143, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupConvective, 2, 1000)},
    Entry{128, 0, 142, use(kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupLargeScale, 2, 1000)},
    Entry{128, 0, 164, use(kCloudCover, K::Scalar, kAttrCloudCover, kGroupCloud, 0, 100)},
    Entry{128, 0, 31, use(kIceConcentration, K::Scalar, kAttrIceConcentration, kGroupIce, 0, 100)},
    Entry{128, 0, 34, use(kSeaTemperature, K::Scalar, kAttrTemperature, kGroupSeaTemperature)},
    Entry{140, 0, 229, use(kTotalWaves, K::Scalar, kAttrWaveHeight, kGroupTotalWaves)},
    Entry{140, 0, 230, use(kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves)},
    Entry{140, 0, 232, use(kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves)},
    Entry{140, 0, 234, use(kWindWaves, K::Scalar, kAttrWaveHeight, kGroupWindWaves)},
    Entry{140, 0, 235, use(kWindWaves, K::Direction, kAttrWaveDirection, kGroupWindWaves)},
    Entry{140, 0, 236, use(kWindWaves, K::Scalar, kAttrWavePeriod, kGroupWindWaves)},
    Entry{140, 0, 237, use(kSwellWaves, K::Scalar, kAttrWaveHeight, kGroupSwell)},
    Entry{140, 0, 238, use(kSwellWaves, K::Direction, kAttrWaveDirection, kGroupSwell)},
    Entry{140, 0, 239, use(kSwellWaves, K::Scalar, kAttrWavePeriod, kGroupSwell)},
};

// Levels at the sea surface or just above or below it: surface, mean sea level, a height above
// the ground, an altitude above mean sea level, a depth below the sea.
bool nearTheSurface(const ParameterCode& c)
{
    // Only the type of the level is known here, not its value, so a wind 10 m and one 100 m above
    // the ground both count as near.
    const long t = c.levelType;
    // The same number can mean different things per edition: a height above the ground is 105 in
    // GRIB 1 and 103 in GRIB 2, where GRIB 1 uses 103 for an altitude above mean sea level.
    return c.edition == 1 ? (t == 1 || t == kMeanSea1 || t == 105 || t == 103 || t == 160)
                          : (t == 1 || t == kMeanSea2 || t == 103 || t == 102 || t == 160);
}

// Must stay above the largest rank in the tables, which is 2: then the worst parameter near the
// surface (2) still comes before the best one aloft (0 + 5).
constexpr int32_t kAloftRank = 5;

// A template because the two arrays differ in length and so in type. The table number is a
// separate argument, since for GRIB 1 it need not be the one in the code.
template <typename Table> std::optional<ParameterUse> find(const Table& table, long tableNumber, long category, const ParameterCode& c)
{
    for (const Entry& e : table) {
        if (e.table != tableNumber || e.category != category || e.number != c.number) continue;
        // Goes on instead of giving up, so that a later row without a level limit can still take
        // the parameter.
        if (e.onlyLevel != -1 && e.onlyLevel != c.levelType) continue;
        // A copy, because the rank is adjusted per lookup and the table is constant.
        ParameterUse u = e.use;
        // GRIB 1 parameter 33 keeps rank 0 on level type 105 and gets 5 on level type 100; 128:131
        // starts at 1 and gets 6 there.
        if (!nearTheSurface(c)) u.rank += kAloftRank;
        return u;
    }
    // The normal result for a parameter the layer does not show, not an error.
    return std::nullopt;
}

}  // namespace

// The separator tells the editions apart: a colon for GRIB 1, slashes for the rest. The level type
// is left out, so codes that differ only in it give the same text.
std::string ParameterCode::text() const
{
    return edition == 1 ? std::to_string(table) + ":" + std::to_string(number)
                        : std::to_string(table) + "/" + std::to_string(category) + "/" + std::to_string(number);
}

// The edition is settled first, because the same numbers mean other parameters in the other
// edition.
std::optional<ParameterUse> parameterUse(const ParameterCode& c)
{
    if (c.edition == 2) return find(kGrib2, c.table, c.category, c);
    if (c.edition != 1) return std::nullopt;
    // WMO table versions below 128 agree on the parameters 1 to 127, so all of them are looked up
    // under kWmo: table 2 or 3 with number 11 both give temperature. The limit on the table
    // matters as much, since 128:34 is sea temperature while 34 in the WMO table is the northward
    // wind.
    if (c.table < 128 && c.number < 128) return find(kGrib1, kWmo, 0, c);
    // Numbers from 128 up in a WMO table version arrive here too and match no row: table 2 with
    // number 165 gives none, and only 128:165 is a wind.
    return find(kGrib1, c.table, 0, c);
}

}  // namespace ce::weather
