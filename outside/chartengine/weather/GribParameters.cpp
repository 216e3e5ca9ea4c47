#include "outside/chartengine/weather/GribParameters.h"

#include <array>

namespace ce::weather {

namespace {

struct Entry {
    std::string_view shortName;
    ParameterUse use;
};

using K = ComponentKind;

// Groups: one number for the parameters that combine.
enum Group : int32_t {
    kGroupPressure = 1, kGroupSurfacePressure, kGroupTemperature, kGroupWind10, kGroupWind, kGroupWindSpeed10,
    kGroupWindSpeed, kGroupCurrent, kGroupCurrentPolar, kGroupPrecipitation, kGroupConvective, kGroupLargeScale,
    kGroupIce, kGroupSwell, kGroupWindWaves, kGroupTotalWaves, kGroupDewPoint, kGroupCloud, kGroupSeaTemperature,
    kGroupSeaLevel,
};

constexpr std::array kEntries{
    Entry{"prmsl", {kPressure, K::Scalar, kAttrPressure, kGroupPressure, 0}},
    Entry{"msl", {kPressure, K::Scalar, kAttrPressure, kGroupPressure, 0}},
    Entry{"sp", {kPressure, K::Scalar, kAttrPressure, kGroupSurfacePressure, 2}},
    Entry{"2t", {kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature, 0}},
    Entry{"t", {kTemperature, K::Scalar, kAttrTemperature, kGroupTemperature, 1}},
    Entry{"10u", {kWind, K::VectorEast, 0, kGroupWind10, 0}},
    Entry{"10v", {kWind, K::VectorNorth, 0, kGroupWind10, 0}},
    Entry{"u", {kWind, K::VectorEast, 0, kGroupWind, 1}},
    Entry{"v", {kWind, K::VectorNorth, 0, kGroupWind, 1}},
    Entry{"10si", {kWind, K::Scalar, kAttrSpeed, kGroupWindSpeed10, 0}},
    Entry{"10wdir", {kWind, K::Direction, kAttrDirection, kGroupWindSpeed10, 0}},
    Entry{"ws", {kWind, K::Scalar, kAttrSpeed, kGroupWindSpeed, 1}},
    Entry{"wdir", {kWind, K::Direction, kAttrDirection, kGroupWindSpeed, 1}},
    Entry{"ucurr", {kCurrent, K::VectorEast, 0, kGroupCurrent, 0}},
    Entry{"vcurr", {kCurrent, K::VectorNorth, 0, kGroupCurrent, 0}},
    Entry{"uoe", {kCurrent, K::VectorEast, 0, kGroupCurrent, 0}},
    Entry{"voe", {kCurrent, K::VectorNorth, 0, kGroupCurrent, 0}},
    Entry{"ocu", {kCurrent, K::VectorEast, 0, kGroupCurrent, 0}},
    Entry{"ocv", {kCurrent, K::VectorNorth, 0, kGroupCurrent, 0}},
    Entry{"spc", {kCurrent, K::Scalar, kAttrSpeed, kGroupCurrentPolar, 1}},
    Entry{"dirc", {kCurrent, K::Direction, kAttrDirection, kGroupCurrentPolar, 1}},
    Entry{"tp", {kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupPrecipitation, 0}},
    Entry{"acpcp", {kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupConvective, 2}},
    Entry{"cp", {kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupConvective, 2}},
    Entry{"lsp", {kPrecipitation, K::Scalar, kAttrPrecipitation, kGroupLargeScale, 2}},
    Entry{"ci", {kIceConcentration, K::Scalar, kAttrIceConcentration, kGroupIce, 0}},
    Entry{"icec", {kIceConcentration, K::Scalar, kAttrIceConcentration, kGroupIce, 0}},
    Entry{"shts", {kSwellWaves, K::Scalar, kAttrWaveHeight, kGroupSwell, 0}},
    Entry{"mdts", {kSwellWaves, K::Direction, kAttrWaveDirection, kGroupSwell, 0}},
    Entry{"mpts", {kSwellWaves, K::Scalar, kAttrWavePeriod, kGroupSwell, 0}},
    Entry{"swell", {kSwellWaves, K::Scalar, kAttrWaveHeight, kGroupSwell, 0}},
    Entry{"swdir", {kSwellWaves, K::Direction, kAttrWaveDirection, kGroupSwell, 0}},
    Entry{"swper", {kSwellWaves, K::Scalar, kAttrWavePeriod, kGroupSwell, 0}},
    Entry{"shww", {kWindWaves, K::Scalar, kAttrWaveHeight, kGroupWindWaves, 0}},
    Entry{"mdww", {kWindWaves, K::Direction, kAttrWaveDirection, kGroupWindWaves, 0}},
    Entry{"mpww", {kWindWaves, K::Scalar, kAttrWavePeriod, kGroupWindWaves, 0}},
    Entry{"wvhgt", {kWindWaves, K::Scalar, kAttrWaveHeight, kGroupWindWaves, 0}},
    Entry{"wvdir", {kWindWaves, K::Direction, kAttrWaveDirection, kGroupWindWaves, 0}},
    Entry{"wvper", {kWindWaves, K::Scalar, kAttrWavePeriod, kGroupWindWaves, 0}},
    Entry{"swh", {kTotalWaves, K::Scalar, kAttrWaveHeight, kGroupTotalWaves, 0}},
    Entry{"mwd", {kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves, 0}},
    Entry{"mwp", {kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves, 0}},
    Entry{"pp1d", {kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves, 1}},
    Entry{"htsgw", {kTotalWaves, K::Scalar, kAttrWaveHeight, kGroupTotalWaves, 0}},
    Entry{"dirpw", {kTotalWaves, K::Direction, kAttrWaveDirection, kGroupTotalWaves, 0}},
    Entry{"perpw", {kTotalWaves, K::Scalar, kAttrWavePeriod, kGroupTotalWaves, 0}},
    Entry{"2d", {kDewPoint, K::Scalar, kAttrTemperature, kGroupDewPoint, 0}},
    Entry{"dpt", {kDewPoint, K::Scalar, kAttrTemperature, kGroupDewPoint, 1}},
    Entry{"tcc", {kCloudCover, K::Scalar, kAttrCloudCover, kGroupCloud, 0}},
    Entry{"sst", {kSeaTemperature, K::Scalar, kAttrTemperature, kGroupSeaTemperature, 0}},
    Entry{"zos", {kWaterLevel, K::Scalar, kAttrSeaLevel, kGroupSeaLevel, 0}},
    Entry{"ssh", {kWaterLevel, K::Scalar, kAttrSeaLevel, kGroupSeaLevel, 0}},
};

// Levels at the sea surface or just above it come first.
constexpr std::array<std::string_view, 5> kSurfaceLevels{"surface", "meanSea", "heightAboveGround", "heightAboveSea",
                                                         "depthBelowSea"};
constexpr int32_t kAloftRank = 5;

}  // namespace

std::optional<ParameterUse> parameterUse(std::string_view shortName, std::string_view typeOfLevel)
{
    for (const Entry& e : kEntries) {
        if (e.shortName != shortName) continue;
        ParameterUse use = e.use;
        bool surface = false;
        for (std::string_view level : kSurfaceLevels) surface = surface || level == typeOfLevel;
        if (!surface) use.rank += kAloftRank;
        return use;
    }
    return std::nullopt;
}

double baseUnitFactor(const ParameterUse& use, std::string_view units)
{
    if (use.weatherClass == kPrecipitation && units == "m") return 1000.0;
    if ((use.weatherClass == kIceConcentration || use.weatherClass == kCloudCover) &&
        (units == "(0 - 1)" || units == "Proportion" || units == "Fraction" || units == "fraction"))
        return 100.0;
    return 1.0;
}

}  // namespace ce::weather
