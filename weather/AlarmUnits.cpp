/*
 * Converts numbers between unit codes and lists the units a quantity may be entered in.
 * ConvertUnit checks its result pointer, passes equal units straight through and leaves the rest
 * to a switch on the source unit, where speeds take a detour through m/s. The unit lists decide
 * which codes an alarm term read from the ini text may carry, so a unit added there also needs a
 * case in the switch unless its numbers pass unchanged.
 */
#include "weather/AlarmUnits.h"

#include <cmath>
#include <exception>

#include "weather/AlarmRecords.h"
#include "weather/WeatherVocabulary.h"
#include "platform/win/Trace.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

// The factors for the two directions are reciprocals of each other, as 0.5147899 is 1 / 1.94254,
// so a value converted there and back returns to itself apart from rounding. Change them in pairs.
constexpr double kMmHgPerPa = 0.00750062;
constexpr double kPaPerMmHg = 133.32231202220615;
constexpr double kMpsPerKnot = 0.5147899142360003;
constexpr double kMpsPerMph = 0.4470392589877243;
constexpr double kMphPerMps = 2.23694;
constexpr double kKnotsPerMps = 1.94254;
constexpr double kFeetPerMetre = 3.280839895013123;
// Has to stay equal to kOpBelow, the code that alarm terms pass in as op.
constexpr int32_t kBelow = 2;

// A speed in m/s to the target unit.
double fromMetresPerSecond(double v, int32_t to)
{
    switch (to) {
    case kUnitMilesPerHour: return v * kMphPerMps;
    case kUnitKnots: return v * kKnotsPerMps;
    case kUnitCentimetresPerSecond: return v * 100;
    case kUnitBeaufort: return BeaufortNumber(v);
    // Covers both m/s and target 0, the base unit.
    default: return v;
    }
}

double convert(int32_t from, double v, int32_t to, int32_t op)
{
    switch (from) {
    // A target the case does not name gets the base unit: 1013 hPa give about 759.8 for mmHg and
    // 101300 Pa for target 0.
    case kUnitHectoPascal: return to == kUnitMmHg ? v * 100 * kMmHgPerPa : v * 100;
    case kUnitMmHg: return to == kUnitHectoPascal ? v * kPaPerMmHg * 0.01 : v * kPaPerMmHg;
    case kUnitPascal: return to == kUnitMmHg ? v * kMmHgPerPa : v * 0.01;
    case kUnitCelsius: return to == kUnitFahrenheit ? v * 1.8 + 32 : v + 273.15;
    // 32 Fahrenheit give 0 for Celsius and 491.67 * 5 / 9 = 273.15 K for target 0.
    case kUnitFahrenheit: return to == kUnitCelsius ? (v - 32) * 5 / 9 : (v + 459.67) * 5 / 9;
    case kUnitKelvin: return to == kUnitFahrenheit ? v * 1.8 - 459.67 : to == kUnitCelsius ? v - 273.15 : v;
    case kUnitKnots: return fromMetresPerSecond(v * kMpsPerKnot, to);
    // 10 mph become 4.4704 m/s first and then, for knots, about 8.684.
    case kUnitMilesPerHour: return fromMetresPerSecond(v * kMpsPerMph, to);
    case kUnitCentimetresPerSecond: return fromMetresPerSecond(v * 0.01, to);
    case kUnitMetresPerSecond: return fromMetresPerSecond(v, to);
    case kUnitBeaufort: {
        // A Beaufort number covers a range of speeds, so the operator picks which end counts.
        // Fractions are dropped first: 5.7 is taken as 5.
        const double speed = BeaufortBound(int32_t(std::floor(v)), op != kBelow);
        return to == kUnitBeaufort ? v : fromMetresPerSecond(speed, to);
    }
    case kUnitMetres: return to == kUnitFeet ? v * kFeetPerMetre : v;
    case kUnitFeet: return v * 0.3048;
    // Multiplying by 5 / 127 is dividing by 25.4, so 127 mm give 5 inches.
    case kUnitMillimetres: return to == kUnitInches ? v * 5 / 127 : v;
    case kUnitInches: return v * 25.4;
    // Degrees, percent and seconds end here unchanged, and so does an unknown code, without an
    // error.
    default: return v;
    }
}

}  // namespace

win::HRESULT ConvertUnit(int32_t from, double value, int32_t to, double* result, int32_t op)
{
    if (!result) return win::E_INVALIDARG;
    *result = from == to ? value : convert(from, value, to, op);
    return win::S_OK;
}

win::HRESULT GetAttributeUnits(const TWAttribute* a, std::vector<std::string>* names, std::vector<int32_t>* codes)
{
    if (!a || !names || !codes) return win::E_INVALIDARG;
    // Stays empty for a class or attribute without a case; the call still succeeds, and a term
    // naming such a quantity is then refused because no unit matches.
    std::vector<int32_t> units;
    switch (a->Class) {
    case kPressure: units = {kUnitHectoPascal, kUnitMmHg}; break;
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature: units = {kUnitCelsius, kUnitFahrenheit, kUnitKelvin}; break;
    case kWind:
        if (a->Attribute == kAttrSpeed) units = {kUnitMetresPerSecond, kUnitKnots, kUnitMilesPerHour, kUnitBeaufort};
        if (a->Attribute == kAttrDirection) units = {kUnitDegrees};
        break;
    case kCurrent:
        if (a->Attribute == kAttrSpeed) units = {kUnitKnots, kUnitMetresPerSecond, kUnitMilesPerHour, kUnitCentimetresPerSecond};
        if (a->Attribute == kAttrDirection) units = {kUnitDegrees};
        break;
    case kPrecipitation: units = {kUnitMillimetres, kUnitInches}; break;
    case kIceConcentration:
    case kCloudCover: units = {kUnitPercent}; break;
    case kSwellWaves:
    case kWindWaves:
    case kTotalWaves:
        if (a->Attribute == kAttrWaveHeight) units = {kUnitMetres, kUnitFeet};
        if (a->Attribute == kAttrWaveDirection) units = {kUnitDegrees};
        if (a->Attribute == kAttrWavePeriod) units = {kUnitSeconds};
        break;
    case kWaterLevel: units = {kUnitMetres, kUnitFeet}; break;
    default: break;
    }
    try {
        for (int32_t u : units) {
            // Name and code are appended together so that equal indexes belong together, provided
            // the caller passes vectors of equal length. Entries appended before an exception
            // stay.
            names->push_back(UnitName(u, false));
            codes->push_back(u);
        }
    } catch (const std::exception& e) {
        win::LogError("TWAlarmCondition::GetAttributeUnits", e.what());
        return win::E_UNEXPECTED;
    }
    return win::S_OK;
}

}  // namespace korvan::weather
