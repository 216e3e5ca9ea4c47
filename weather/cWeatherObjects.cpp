/*
 * Answers per parameter class what the weather window offers and how its unit and point symbol
 * reach the chart view. A static table holds the fixed facts; the constructor copies the default
 * symbol mode and unit from it into the object's own records, which callers then change. The
 * capability and property lookups read the table alone, so changing a record does not alter their
 * answers. The table has an empty row 0 so that the class number indexes it directly, while
 * records are 0-based: class n is table row n but record n - 1.
 */
#include "weather/cWeatherObjects.h"

#include <algorithm>
#include <vector>

#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

// The order of unitsOffered is part of the view's contract: a unit's position is the number
// GetUnitsProperty hands out, so entries cannot be sorted or inserted freely.
struct ClassRow {
    int32_t pointSymbol, units;
    ClassCapabilities can;
    int32_t symbolProperty;  // 0: none
    int32_t unitProperty;    // 0: none
    std::vector<int32_t> unitsOffered;  // by index of the unit property's values
};

const std::array<ClassRow, 18>& table()
{
    using C = ClassCapabilities;
    // A row's position is its class number; moving or dropping one shifts the classes after it.
    // The rows are built on the first call and shared from then on.
    static const std::array<ClassRow, 18> rows{{
        {},
        {1, kUnitHectoPascal, C{true, true, true, false}, kViewPressureSymbol, kViewPressureUnit, {kUnitHectoPascal, kUnitMmHg}},
        {2, kUnitHectoPascal, C{false, false, true, false}, kViewPressureCentresSymbol, kViewPressureUnit, {kUnitHectoPascal, kUnitMmHg}},
        {1, kUnitCelsius, C{true, true, true, false}, kViewTemperatureSymbol, kViewTemperatureUnit, {kUnitCelsius, kUnitFahrenheit, kUnitKelvin}},
        {2, kUnitMetresPerSecond, C{true, false, true, true}, kViewWindSymbol, kViewWindUnit,
         {kUnitKnots, kUnitMilesPerHour, kUnitMetresPerSecond, kUnitBeaufort}},
        {2, kUnitMetresPerSecond, C{true, false, true, true}, kViewCurrentSymbol, kViewCurrentUnit,
         {kUnitKnots, kUnitMetresPerSecond, kUnitCentimetresPerSecond}},
        {1, kUnitMillimetres, C{true, false, true, false}, kViewPrecipitationSymbol, kViewPrecipitationUnit, {kUnitMillimetres, kUnitInches}},
        {1, kUnitPercent, C{true, true, true, false}, kViewIceSymbol, 0, {}},
        {2, kUnitMetres, C{true, true, true, true}, kViewSwellSymbol, kViewWaveUnit, {kUnitMetres, kUnitFeet}},
        {2, kUnitMetres, C{false, false, false, false}, kViewWindWavesSymbol, kViewWaveUnit, {kUnitMetres, kUnitFeet}},
        {2, kUnitMetres, C{true, true, true, true}, kViewTotalWavesSymbol, kViewWaveUnit, {kUnitMetres, kUnitFeet}},
        {1, kUnitCelsius, C{false, false, false, false}, kViewDewPointSymbol, kViewTemperatureUnit, {kUnitCelsius, kUnitFahrenheit, kUnitKelvin}},
        {1, kUnitPercent, C{true, false, true, false}, kViewCloudSymbol, 0, {}},
        {1, kUnitCelsius, C{false, true, true, false}, kViewSeaTemperatureSymbol, kViewTemperatureUnit, {kUnitCelsius, kUnitFahrenheit, kUnitKelvin}},
        {1, kUnitMetres, C{true, false, true, false}, kViewWaterLevelSymbol, kViewWaterLevelUnit, {kUnitMetres, kUnitFeet}},
        {2, kUnitNone, C{true, false, true, false}, 0, 0, {}},
        {2, kUnitMetresPerSecond, C{false, true, false, false}, 0, kViewCycloneUnit, {kUnitKnots, kUnitMilesPerHour, kUnitMetresPerSecond}},
        {2, kUnitMetresPerSecond, C{false, false, true, false}, kViewCycloneSymbol, kViewCycloneUnit, {kUnitKnots, kUnitMilesPerHour, kUnitMetresPerSecond}},
    }};
    return rows;
}

// Returns null outside 1..17, which also keeps callers away from the empty row 0.
const ClassRow* rowOf(int32_t cls) { return cls >= 1 && cls <= cWeatherObjects::kCount ? &table()[size_t(cls)] : nullptr; }

}  // namespace

ClassCapabilities CapabilitiesOf(int32_t cls) { return rowOf(cls) ? rowOf(cls)->can : ClassCapabilities{}; }

cWeatherObjects::cWeatherObjects()
{
    // For i = 3 this reads row 4 and stores class 4 with symbol mode 2 and metres per second, with
    // Metrics and Active at 0.
    for (int i = 0; i < kCount; ++i) {
        const ClassRow& row = table()[size_t(i + 1)];
        records_[size_t(i)] = WeatherObject{i + 1, 0, row.pointSymbol, row.units, 0};
    }
}

// The pointer leads into this object's own array: writing through it changes the settings, and it
// lasts only as long as the object.
std::optional<cWeatherObjects::Found> cWeatherObjects::Find(int32_t cls)
{
    if (cls < 1 || cls > kCount) return std::nullopt;
    return Found{&records_[size_t(cls - 1)], cls - 1};
}

const WeatherObject* cWeatherObjects::Record(int32_t cls) const
{
    return cls >= 1 && cls <= kCount ? &records_[size_t(cls - 1)] : nullptr;
}

// For class 4, metres per second gives kViewWindUnit and 2, the third unit offered; kelvin gives
// E_FAIL with the property still set. S_FALSE is a success code in COM terms, so a caller has to
// test for it before using the -1 values.
win::HRESULT cWeatherObjects::GetUnitsProperty(int32_t cls, int32_t unit, int32_t* property, int32_t* value)
{
    if (!property || !value) return win::E_INVALIDARG;
    const ClassRow* row = rowOf(cls);
    if (!row || row->unitProperty == 0) {
        *property = *value = -1;
        return win::S_FALSE;
    }
    *property = row->unitProperty;
    const auto it = std::find(row->unitsOffered.begin(), row->unitsOffered.end(), unit);
    if (it == row->unitsOffered.end()) {
        *value = -1;
        return win::E_FAIL;
    }
    *value = int32_t(it - row->unitsOffered.begin());
    return win::S_OK;
}

// Independent of the unit property: class 16 has a unit property but no symbol property, so it
// gets S_FALSE here.
win::HRESULT cWeatherObjects::GetPointSymbolProperty(int32_t cls, int32_t mode, int32_t* property, int32_t* value)
{
    if (!property || !value) return win::E_INVALIDARG;
    const ClassRow* row = rowOf(cls);
    if (!row || row->symbolProperty == 0) {
        *property = *value = -1;
        return win::S_FALSE;
    }
    *property = row->symbolProperty;
    *value = mode == 1 ? 0 : 1;
    return win::S_OK;
}

}  // namespace korvan::weather
