/*
 * Holds the fixed tables behind the legend and the unit choices, with small lookups over them.
 * LegendFile maps a class, and for wind its unit, to a picture, while UnitLists ties each list of
 * units to the classes it reads, sets and redraws. Nothing here changes after it is built.
 */
#include "weather/LegendAndUnits.h"

#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

using namespace ce::weather;

std::string LegendFile(int32_t weatherClass, int32_t unit, bool windInKnots)
{
    switch (weatherClass) {
    case kPressure:
    case kPressureCentres: return "pressure.png";
    case kTemperature: return "temp.png";
    case kWind:
        // Decides before the unit is looked at, so even a Beaufort setting gets the knots picture.
        if (windInKnots) return "wind_kn.png";
        switch (unit) {
        case kUnitNone:
        case kUnitKnots: return "wind_kn.png";
        case kUnitMilesPerHour: return "wind_mph.png";
        case kUnitMetresPerSecond: return "wind_ms.png";
        case kUnitBeaufort: return "wind_bft.png";
        // A unit that has no wind picture, such as cm/s, gives an empty name.
        default: return {};
        }
    case kCurrent: return "current.png";
    case kPrecipitation: return "rain.png";
    case kIceConcentration: return "ice.png";
    case kSwellWaves: return "swell.png";
    case kTotalWaves: return "waves.png";
    case kCloudCover: return "clouds.png";
    case kSeaTemperature: return "seatemp.png";
    case kWaterLevel: return "waterlevel.png";
    case kCycloneTrack:
    case kCyclone: return "cyclones.png";
    default: return {};
    }
}

// Each class here passes LegendListsClass. The array size is part of the type, so a new entry
// needs the 12 raised here and in the header.
const std::array<LegendEntry, 12> kLegendWithoutData = {{
    {"Pressure", kPressure},
    {"Temperature", kTemperature},
    {"Wind", kWind},
    {"Current", kCurrent},
    {"Rain/Snow", kPrecipitation},
    {"Ice Consentr.", kIceConcentration},
    {"Swell Waves", kSwellWaves},
    {"Total Waves", kTotalWaves},
    {"Cloud Cover", kCloudCover},
    {"Sea Temp.", kSeaTemperature},
    {"Water Level", kWaterLevel},
    {"Cyclones", kCyclone},
}};

bool LegendListsClass(int32_t c)
{
    // Pressure centres and cyclone tracks share the picture of pressure and cyclones, and the
    // other three have none in LegendFile.
    return c != kPressureCentres && c != kWindWaves && c != kDewPoint && c != kAlarmZone && c != kCycloneTrack;
}

const std::array<UnitList, kUnitListCount>& UnitLists()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In each row the read class is also one of the written classes, so reading it back
    // shows the last choice. The redraw classes can be fewer: dew point is set with the
    // temperatures but causes no redraw. The fallback unit need not come first, as with wind,
    // where it is m/s at index 2.
    static const std::array<UnitList, kUnitListCount> lists = {{
        {"Pressure", {{"hPa", kUnitHectoPascal}, {"mmHg", kUnitMmHg}}, kPressure, {kPressure, kPressureCentres},
         {kPressure}, kUnitHectoPascal},
        {"Temperature", {{"Celsius", kUnitCelsius}, {"Fahrenheit", kUnitFahrenheit}, {"Kelvin", kUnitKelvin}},
         kTemperature, {kTemperature, kDewPoint, kSeaTemperature}, {kTemperature, kSeaTemperature}, kUnitCelsius},
        {"Wind Speed",
         {{"Knots", kUnitKnots}, {"Mph", kUnitMilesPerHour}, {"M/s", kUnitMetresPerSecond}, {"Beaufort", kUnitBeaufort}},
         kWind, {kWind}, {kWind}, kUnitMetresPerSecond},
        {"Current Speed", {{"Knots", kUnitKnots}, {"M/s", kUnitMetresPerSecond}, {"Cm/s", kUnitCentimetresPerSecond}},
         kCurrent, {kCurrent}, {kCurrent}, kUnitKnots},
        {"Rain/Snow", {{"Millimeters", kUnitMillimetres}, {"Inches", kUnitInches}}, kPrecipitation, {kPrecipitation},
         {kPrecipitation}, kUnitMillimetres},
        {"Heights", {{"Meters", kUnitMetres}, {"Feet", kUnitFeet}}, kTotalWaves, {kTotalWaves, kSwellWaves, kWindWaves},
         {kTotalWaves, kSwellWaves}, kUnitMetres},
        {"Cyclone Wind", {{"Knots", kUnitKnots}, {"Mph", kUnitMilesPerHour}, {"M/s", kUnitMetresPerSecond}}, kCyclone,
         {kCyclone, kCycloneTrack}, {}, kUnitKnots},
    }};
    return lists;
}

int UnitIndex(const UnitList& list, int32_t unit)
{
    for (size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].unit == unit) return static_cast<int>(i);
    // The pressure list has no pascals, for example, so that unit gives -1; check for it before
    // using the result as an index.
    return -1;
}

}  // namespace korvan::weather
