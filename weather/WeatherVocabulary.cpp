/*
 * Turns class numbers, unit codes and wind speeds into display texts and Beaufort values, using
 * constant tables. Classes are found by index and units by searching for their code.
 * BeaufortNumber and BeaufortBound read the same threshold table, so the number a speed gets and
 * the limits given for that number agree. No state is kept, so the calls can come in any order.
 */
#include "weather/WeatherVocabulary.h"

#include <array>

namespace korvan::weather {

namespace {

// A row's position in kClasses is its class number, so rows must not be reordered. Empty texts
// mark names a class does not have.
struct ClassNames {
    const char* layer;
    const char* longName;
    const char* shortName;
};

// Classes 1..17 (index 0 unused). Short names keep their trailing blanks.
constexpr std::array<ClassNames, 18> kClasses{{
    {"", "", ""},
    {"Pressure", "Pressure", "Press   "},
    {"Pressure H L", "", ""},
    {"Temperature", "Temperature", "Temp   "},
    {"Wind", "Wind", "Wind    "},
    {"Current", "Current", "Crnt   "},
    {"Rain/Snow", "Precipitation", "Precip  "},
    {"Ice Consentr.", "Ice Consentration", "Ice     "},
    {"Swell Waves", "Swell Waves", "Swell    "},
    {"Wind Waves", "Wind Waves", "Wnd Wv  "},
    {"Total Waves", "Total Waves", "Waves "},
    {"Dew Point", "Dew Point", "Dew Pt "},
    {"Cloud Cover", "Cloud Cover", "Clouds  "},
    {"Sea Temp.", "Sea Surface Temp.", "SeaTmp "},
    {"Water Level", "Total Waterlevel", "Waterlvl"},
    {"Alarm Zone", "", ""},
    {"Cyclone Track", "", ""},
    {"Cyclone", "", ""},
}};

// Found by code, so the order of rows is free. The array size must match the rows: a spare row
// would hold null names.
struct UnitNames {
    int32_t code;
    const char* shortName;
    const char* longName;
};

constexpr std::array<UnitNames, 18> kUnits{{
    {kUnitHectoPascal, "hPa", "HectoPascal"},
    {kUnitMmHg, "mmHg", "mmHg"},
    {kUnitCelsius, "\u00B0C", "Celsius"},
    {kUnitFahrenheit, "\u00B0F", "Fahrenheit"},
    {kUnitKelvin, "\u00B0K", "Kelvin"},
    {kUnitKnots, "kn", "Knots"},
    {kUnitMilesPerHour, "mph", "Miles/Hour"},
    {kUnitMetresPerSecond, "m/s", "Meters/Second"},
    {kUnitBeaufort, "bft", "Beaufort"},
    {kUnitCentimetresPerSecond, "cm/s", "CM/Second"},
    {kUnitMetres, "m", "Meters"},
    {kUnitFeet, "ft", "Feet"},
    {kUnitMillimetres, "mm", "Millimeters"},
    {kUnitInches, "in", "Inches"},
    {kUnitPercent, "%", "percent"},
    {kUnitSeconds, "s", "seconds"},
    {kUnitPascal, "Pa", "Pascal"},
    {kUnitDegrees, "\u00B0", "degrees"},
}};

// The Beaufort scale: the speed each number begins at, in m/s.
constexpr std::array<double, 13> kBeaufortFrom{0, 0.25, 1.55, 3.35, 5.45, 7.95, 10.75, 13.85, 17.15, 20.75, 24.45, 28.45, 32.65};
// Runs parallel to kBeaufortFrom: entry n names the number that begins at threshold n.
constexpr std::array<const char*, 13> kBeaufortNames{"Calm",        "Light Air",     "Light Breeze", "Gentle Breeze",
                                                     "Moderate Breeze", "Fresh Breeze", "Strong Breeze", "Near Gale",
                                                     "Gale",        "Strong Gale",   "Storm",        "Violent Storm",
                                                     "Hurricane"};
// Equals the last threshold, where 12 begins, and has to change together with it.
constexpr double kBeyondScale = 32.65;

// Null outside 1 to 17, which the name functions turn into an empty text.
const ClassNames* namesOf(int32_t cls) { return cls >= 1 && cls <= 17 ? &kClasses[size_t(cls)] : nullptr; }

}  // namespace

std::string LayerName(int32_t cls) { return namesOf(cls) ? namesOf(cls)->layer : ""; }
std::string LongName(int32_t cls) { return namesOf(cls) ? namesOf(cls)->longName : ""; }
std::string ShortName(int32_t cls) { return namesOf(cls) ? namesOf(cls)->shortName : ""; }

// An unknown code gives an empty text.
std::string UnitName(int32_t unit, bool shortForm)
{
    for (const UnitNames& u : kUnits)
        if (u.code == unit) return shortForm ? u.shortName : u.longName;
    return {};
}

double BeaufortNumber(double speed)
{
    // Written as a negation so that NaN, which fails every comparison, gives 0 along with negative
    // speeds.
    if (!(speed >= 0)) return 0;
    // Climbs while the speed reaches the next threshold: 8.0 m/s passes 7.95 but not 10.75 and
    // gives 5. The n < 12 test comes first and keeps the index inside the table.
    int n = 0;
    while (n < 12 && speed >= kBeaufortFrom[size_t(n + 1)]) ++n;
    return n;
}

// The upper bound of a number is the start of the next: 5 runs from 7.95 to 10.75. Number 12 gives
// 32.65 for both bounds, as do numbers off the scale, negative ones included.
double BeaufortBound(int32_t number, bool upper)
{
    if (upper) return number >= 0 && number <= 10 ? kBeaufortFrom[size_t(number + 1)] : kBeyondScale;
    return number >= 0 && number <= 11 ? kBeaufortFrom[size_t(number)] : kBeyondScale;
}

std::string BeaufortName(int32_t number) { return number >= 0 && number <= 12 ? kBeaufortNames[size_t(number)] : ""; }

}  // namespace korvan::weather
