// The weather graph's display units.

#include "outside/chartengine/weathergraph/UnitConvertor.h"

#include <array>
#include <cmath>

namespace ce::weather {

namespace {

// Converts base-unit values into the unit chosen for an attribute and supplies that unit's label,
// all from one table of names, formulas and labels. SetUnit stores a name after finding it in the
// table, and ToDisplay looks that name up again to apply its formula. Attributes without a stored
// name pass through unconverted.
struct UnitRule {
    const char* name;
    double (*fromBase)(double);
    const char* shortName;
};

// The upper wind speed of each Beaufort number in m/s.
constexpr std::array<double, 12> kBeaufortUpper = {0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8, 17.1, 20.7, 24.4, 28.4, 32.6};

double Beaufort(double ms)
{
    // A bound belongs to the lower number: 5.4 m/s gives 3, 5.5 m/s gives 4, and a speed above
    // 32.6 m/s falls through to 12.
    for (size_t n = 0; n < kBeaufortUpper.size(); ++n)
        if (ms <= kBeaufortUpper[n]) return double(n);
    return 12;
}

const UnitRule kRules[] = {
    {"hPa", [](double pa) { return pa / 100.0; }, "hPa"},
    {"mmHg", [](double pa) { return pa * 0.00750061683; }, "mmHg"},
    {"celsius", [](double k) { return k - 273.15; }, "\u00B0C"},
    {"fahrenheit", [](double k) { return (k - 273.15) * 9.0 / 5.0 + 32.0; }, "\u00B0F"},
    {"kelvin", [](double k) { return k; }, "K"},
    {"kt", [](double ms) { return ms * 3600.0 / 1852.0; }, "kn"},
    {"mph", [](double ms) { return ms * 3600.0 / 1609.344; }, "mph"},
    {"m_s", [](double ms) { return ms; }, "m/s"},
    {"beaufort", Beaufort, "Bft"},
    {"mm", [](double mm) { return mm; }, "mm"},
    {"inch", [](double mm) { return mm / 25.4; }, "in"},
    {"m", [](double m) { return m; }, "m"},
    {"ft", [](double m) { return m / 0.3048; }, "ft"},
};

const UnitRule* Find(const std::string& name)
{
    for (const UnitRule& r : kRules)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

std::string UnitConvertor::ShortName(const std::string& name)
{
    const UnitRule* r = Find(name);
    // An unknown name comes back as it is, so the empty name of an attribute without a unit gives
    // an empty label.
    return r ? r->shortName : name;
}

HRESULT UnitConvertor::SetUnit(int32_t attribute, const std::string& name)
{
    if (!Find(name)) return korvan::win::E_INVALIDARG;
    units_[attribute] = name;
    return korvan::win::S_OK;
}

std::string UnitConvertor::Unit(int32_t attribute) const
{
    const auto it = units_.find(attribute);
    return it == units_.end() ? std::string() : it->second;
}

double UnitConvertor::ToDisplay(int32_t attribute, double baseValue) const
{
    const auto it = units_.find(attribute);
    if (it == units_.end()) return baseValue;
    // Find cannot return null here, because SetUnit alone writes units_ and refuses names missing
    // from the table.
    return Find(it->second)->fromBase(baseValue);
}

}  // namespace ce::weather
