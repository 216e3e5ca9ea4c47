// The attributes of each weather class.

#include "weather/ClassAttributes.h"

#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace korvan::weather {

using namespace ce::weather;

// Callers get a new list in a fixed order, direction before the magnitude for wind, current and
// waves. A class without a case, such as kWindWaves, gives an empty list.
std::vector<int32_t> PointAttributes(int32_t weatherClass)
{
    switch (weatherClass) {
    case kPressure: return {kAttrPressure};
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature: return {kAttrTemperature};
    case kWind:
    case kCurrent: return {kAttrDirection, kAttrSpeed};
    case kPrecipitation: return {kAttrPrecipitation};
    case kIceConcentration: return {kAttrIceConcentration};
    case kSwellWaves:
    case kTotalWaves: return {kAttrWaveDirection, kAttrWaveHeight, kAttrWavePeriod};
    case kCloudCover: return {kAttrCloudCover};
    case kWaterLevel: return {kAttrSeaLevel};
    case kCyclone:
        // These nine correspond to the nine fields of CycloneItems, from which DescribeCyclone
        // writes the description.
        return {kAttrPointKind, kAttrCategory, kAttrName, kAttrTime, kAttrWmoHeader, kAttrDirection, kAttrSpeed, kAttrMaxWind, kAttrMaxGust};
    default: return {};
    }
}

}  // namespace korvan::weather
