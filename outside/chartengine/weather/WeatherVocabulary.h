#pragma once
// The weather component's numbers: the parameter classes of its layers, the attribute numbers
// of the quantities it reports, the numbered properties of its property face, its drawing
// properties, the view properties its drawing reads, and its result codes. Values are always in
// the base unit of their quantity: pressure in pascal, temperatures in kelvin, speeds in metres
// per second, precipitation in millimetres, wave heights and water level in metres, wave periods
// in seconds, directions in degrees (0..360, where wind and waves come from and where a current
// goes to), ice concentration and cloud cover in percent. Times are OLE automation dates (days
// since 1899-12-30) in the layer's time base: UTC plus the time offset (property 1021).

#include <cstdint>

#include "platform/win/Com.h"

namespace ce::weather {

using korvan::win::HRESULT;

// Parameter classes: one per layer kind.
enum WeatherClass : int32_t {
    kNoClass = 0,
    kPressure = 1,
    kPressureCentres = 2,  // the high and low pressure marks of a pressure layer
    kTemperature = 3,
    kWind = 4,
    kCurrent = 5,
    kPrecipitation = 6,
    kIceConcentration = 7,
    kSwellWaves = 8,
    kWindWaves = 9,
    kTotalWaves = 10,
    kDewPoint = 11,
    kCloudCover = 12,
    kSeaTemperature = 13,
    kWaterLevel = 14,
    kAlarmZone = 15,    // where the drawing's alarm expression holds
    kCycloneTrack = 16,
    kCyclone = 17,
};
inline constexpr int32_t kClassCount = 17;

// Attribute numbers of the quantities.
enum WeatherAttribute : int32_t {
    kAttrTime = 1,             // cyclone point: OLE date
    kAttrPointKind = 3,        // cyclone point: 2 forecast, 3 observed, 4 interpolated
    kAttrName = 4,             // cyclone: text
    kAttrPressure = 5,
    kAttrTemperature = 11,     // also dew point and sea surface temperature
    kAttrDirection = 14,       // wind (from), current (to), cyclone course
    kAttrSpeed = 15,           // wind, current, cyclone motion
    kAttrPrecipitation = 18,
    kAttrIceConcentration = 21,
    kAttrWaveDirection = 24,   // from
    kAttrWaveHeight = 25,
    kAttrWavePeriod = 28,
    kAttrCloudCover = 32,
    kAttrSeaLevel = 35,        // deviation from the mean sea level
    kAttrMaxWind = 40,         // cyclone
    kAttrMaxGust = 41,         // cyclone
    kAttrCategory = 42,        // cyclone: 1 depression, 2 storm, 3 hurricane, 4 typhoon, 5 cyclone
    kAttrWmoHeader = 44,       // cyclone: text
};

// Numbered properties of the property face.
enum WeatherProperty : int32_t {
    kPropLayerCount = 1001,        // read: 32-bit integer
    kPropTimeOffset = 1021,        // set: double, days
    kPropForecastFile = 1051,      // set: file name (chart engines below 5.00)
    kPropCycloneFile = 1052,       // set: file name
    kPropForecastFileV500 = 1054,  // set: file name (chart engines 5.00 and later)
    kPropLayerClass = 1101,        // read per layer: 32-bit integer
    kPropLayerFirstTime = 1104,    // read per layer: date
    kPropLayerLastTime = 1105,     // read per layer: date
};

// Drawing properties of a query on the layer. A class entry holds the class as an integer.
enum WeatherDrawProperty : int32_t {
    kDrawTime = 1,        // date: the forecast time to draw
    kDrawExpression = 6,  // text: the alarm expression; its zone is drawn as class 15
    kDrawValues = 100,    // the values (symbols, numbers) of a class
    kDrawLines = 101,     // the isolines or track of a class
    kDrawArea = 102,      // the coloured area of a class
};

// View properties the drawing reads: the point symbol choice (0 plain arrows and numbers, 1
// the detailed symbols: feathered wind arrows, wave arrows) and the unit choice of a class. The
// colours follow the colour scheme of the draw object.
enum WeatherViewProperty : int32_t {
    kViewWindSymbol = 1000,
    kViewCurrentSymbol = 1001,
    kViewSwellSymbol = 1002,
    kViewTotalWavesSymbol = 1003,
    kViewPressureSymbol = 1004,
    kViewPressureCentresSymbol = 1005,
    kViewTemperatureSymbol = 1006,
    kViewPrecipitationSymbol = 1007,
    kViewWindWavesSymbol = 1008,
    kViewDewPointSymbol = 1009,
    kViewSeaTemperatureSymbol = 1010,
    kViewWaterLevelSymbol = 1011,
    kViewIceSymbol = 1012,
    kViewCloudSymbol = 1013,
    kViewCycloneSymbol = 1014,
    kViewWindUnit = 1020,         // kn 0, mph 1, m/s 2, Bft 3
    kViewTemperatureUnit = 1021,  // °C 0, °F 1, K 2
    kViewCurrentUnit = 1022,      // kn 0, m/s 1, cm/s 2
    kViewPressureUnit = 1023,     // hPa 0, mmHg 1
    kViewWaveUnit = 1024,         // m 0, ft 1
    kViewPrecipitationUnit = 1025,  // mm 0, in 1
    kViewWaterLevelUnit = 1026,   // m 0, ft 1
    kViewCycloneUnit = 1027,      // kn 0, mph 1, m/s 2
};

// Result codes of a file load.
inline constexpr HRESULT E_WEATHER_FILE_NOT_FOUND = korvan::win::MakeHResult(0xE0000001);
inline constexpr HRESULT E_WEATHER_WRONG_FORMAT = korvan::win::MakeHResult(0xE0000002);
inline constexpr HRESULT E_WEATHER_NO_ACCESS = korvan::win::MakeHResult(0xE0000003);
inline constexpr HRESULT E_WEATHER_NO_COMPONENT = korvan::win::MakeHResult(0xE0000021);
inline constexpr HRESULT E_WEATHER_CYCLONE_FORMAT = korvan::win::MakeHResult(0xE0000024);
inline constexpr HRESULT E_WEATHER_CYCLONE_POINTS = korvan::win::MakeHResult(0xE0000025);

// The largest forecast message the component takes, in grid points.
inline constexpr int64_t kMaxMessagePoints = 50'000'000;

}  // namespace ce::weather
