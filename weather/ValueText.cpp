/*
 * Converts a value from its base unit into display text and a number, choosing by the record's
 * class and unit code. A class with several attributes takes one call for each on the same record:
 * every call stores its own part and rebuilds FullText from what has gathered so far. FullText is
 * therefore complete only after the last attribute, whatever their order.
 */
#include "weather/ValueText.h"

#include "weather/NumberText.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

constexpr const char* kDegree = "\u00B0";
constexpr double kKnotsPerMps = 1.94254;
constexpr double kMphPerMps = 2.23694;
// Normal pressure, 101325 Pa, gives 760.0 mmHg.
constexpr double kMmHgPerPa = 0.00750062;
// The exact ratio, as a foot is 0.3048 m, or 381/1250 m.
constexpr double kFeetPerMetre = 1250.0 / 381.0;

std::string withUnit(double v, const char* unit) { return Fixed(v, 1, 3) + " " + unit; }

// The direction takes three places, so 45 is written " 45°" and lines up with 270.
std::string withDirection(const TWValue& r) { return r.ValueText + " " + Fixed(r.Direction, 0, 3) + kDegree; }

std::string beaufortText(double speed, const std::string& kept)
{
    // Written as a negation so that NaN, which fails every comparison, also keeps the earlier
    // text.
    if (!(speed >= 0)) return kept;  // a negative speed is on no range of the scale
    const int n = int(BeaufortNumber(speed));
    return Integer(n, 2) + " Bft (" + BeaufortName(n) + ")";
}

}  // namespace

win::HRESULT FillValueText(int32_t attribute, const win::Variant& value, TWValue* r)
{
    if (attribute == 0 || !r) return win::E_INVALIDARG;
    const int32_t cls = r->Type;
    // This test comes before the first write, so a class without texts leaves even the names
    // untouched.
    if (cls == kPressureCentres || cls < kPressure || cls > kWaterLevel) return win::S_OK;
    r->LongName = LongName(cls);
    r->ShortName = ShortName(cls);
    const double* number = value.Get<double>();
    // The names are already set here: a position without a number still gets its labels, while
    // texts and numbers stay as they were.
    if (!number) return win::S_OK;
    const double v = *number;
    const int32_t unit = r->Units;
    switch (cls) {
    case kPressure:
        // The unit changes only the text; Value is in hPa in all three cases. 100000 Pa gives 1000
        // in Value, with "1000.0 hPa", "750.1 mmHg" or "100000.0 Pa" as text. An unknown unit code
        // falls to the base unit, here and in the other classes.
        r->ValueText = unit == kUnitHectoPascal ? withUnit(v * 0.01, "hPa")
                       : unit == kUnitMmHg      ? withUnit(v * kMmHgPerPa, "mmHg")
                                                : withUnit(v, "Pa");
        r->Value = v * 0.01;
        r->FullText = r->ValueText;
        break;
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature:
        // 293.15 K gives "20.0 °C" or "68.0 °F", and Value is 20 either way.
        r->ValueText = unit == kUnitCelsius      ? withUnit(v - 273.15, "\u00B0C")
                       : unit == kUnitFahrenheit ? withUnit(v * 1.8 - 459.67, "\u00B0F")
                                                 : withUnit(v, "\u00B0K");
        r->Value = v - 273.15;
        r->FullText = r->ValueText;
        break;
    case kWind:
        // A direction leaves ValueText alone. Speed 10 and then direction 270 in m/s end as "10.0
        // m/s 270°"; after the speed alone a new record shows direction 0.
        if (attribute == kAttrDirection) {
            r->Direction = v;
        } else {
            r->ValueText = unit == kUnitMilesPerHour ? withUnit(v * kMphPerMps, "mph")
                           : unit == kUnitBeaufort   ? beaufortText(v, r->ValueText)
                           : unit == kUnitKnots      ? withUnit(v * kKnotsPerMps, "kn")
                                                     : withUnit(v, "m/s");
            r->Value = v;
        }
        r->FullText = withDirection(*r);
        break;
    case kCurrent:
        if (attribute == kAttrDirection) {
            r->Direction = v;
        } else {
            r->ValueText = unit == kUnitCentimetresPerSecond ? withUnit(v * 100, "cm/s")
                           : unit == kUnitKnots              ? withUnit(v * kKnotsPerMps, "kn")
                                                             : withUnit(v, "m/s");
            // Knots whatever the text's unit, unlike the wind, whose Value stays in m/s.
            r->Value = v * kKnotsPerMps;
        }
        r->FullText = withDirection(*r);
        break;
    case kPrecipitation:
        // 5/127 is 1/25.4, so 25.4 mm gives "1.0 in".
        r->ValueText = unit == kUnitInches ? withUnit(v * 5.0 / 127.0, "in") : withUnit(v, "mm");
        r->Value = v;
        r->FullText = r->ValueText;
        break;
    case kIceConcentration:
    case kCloudCover:
        r->ValueText = withUnit(v, "%");
        r->Value = v;
        r->FullText = r->ValueText;
        break;
    case kSwellWaves:
    case kWindWaves:
    case kTotalWaves:
        if (attribute == kAttrWaveDirection) {
            r->Direction = v;
        } else if (attribute == kAttrWavePeriod) {
            r->Period = v;
        } else {
            r->ValueText = unit == kUnitFeet ? withUnit(v * kFeetPerMetre, "ft") : withUnit(v, "m");
            r->Value = v;
        }
        // Height 2.5 m, direction 45 and period 8 give "2.5 m  45° 8.0s".
        r->FullText = r->ValueText + " " + Fixed(r->Direction, 0, 3) + kDegree + " " + Fixed(r->Period, 1, 3) + "s";
        break;
    case kWaterLevel:
        r->ValueText = unit == kUnitFeet ? withUnit(v * kFeetPerMetre, "ft") : withUnit(v, "m");
        r->Value = v;
        r->FullText = r->ValueText;
        break;
    default: break;
    }
    return win::S_OK;
}

}  // namespace korvan::weather
