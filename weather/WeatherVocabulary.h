#pragma once
// The three vocabularies every weather part speaks: the parameter classes with their names, the
// unit codes (one bit each) with their names, and the Beaufort scale. Class and attribute numbers
// are the weather component's (ce::weather). Texts are UTF-8; the degree sign is U+00B0.

#include <cstdint>
#include <string>

#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace korvan::weather {

using ce::weather::WeatherClass;

// Unit codes.
enum WeatherUnit : int32_t {
    kUnitNone = 0,
    kUnitHectoPascal = 0x1,
    kUnitMmHg = 0x2,
    kUnitCelsius = 0x4,
    kUnitFahrenheit = 0x8,
    kUnitKelvin = 0x10,
    kUnitKnots = 0x20,
    kUnitMilesPerHour = 0x40,
    kUnitMetresPerSecond = 0x80,
    kUnitBeaufort = 0x100,
    kUnitCentimetresPerSecond = 0x200,
    kUnitMetres = 0x400,
    kUnitFeet = 0x800,
    kUnitMillimetres = 0x1000,
    kUnitInches = 0x2000,
    kUnitPercent = 0x4000,
    kUnitSeconds = 0x8000,
    kUnitPascal = 0x10000,
    kUnitDegrees = 0x20000,
};

// The layer name of a class ("Wind"); empty outside 1..17.
std::string LayerName(int32_t weatherClass);
// The long and short names a value record shows ("Wind", "Wind    "); empty for classes without.
std::string LongName(int32_t weatherClass);
std::string ShortName(int32_t weatherClass);

// The short ("kn") or long ("Knots") name of a unit code; empty for any other value.
std::string UnitName(int32_t unit, bool shortForm);

// The Beaufort number (0..12) of a wind speed in m/s: the half-open ranges of the scale, 0 for a
// negative speed, 12 from 32.65 on.
double BeaufortNumber(double metresPerSecond);
// The speed in m/s at which Beaufort number n begins (upper false) or ends (upper true); 32.65
// for numbers beyond the scale.
double BeaufortBound(int32_t number, bool upper);
// The name of a Beaufort number ("Fresh Breeze"); empty outside 0..12.
std::string BeaufortName(int32_t number);

}  // namespace korvan::weather
