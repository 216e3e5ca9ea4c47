#pragma once
// The weather graph's unit convertor: the display unit of each weather attribute by name, and
// values converted to it from the attribute's base unit (Pa, K, m/s, mm, m). Names: "hPa",
// "mmHg"; "celsius", "fahrenheit", "kelvin"; "kt", "mph", "m_s", "beaufort"; "mm", "inch";
// "m", "ft". An attribute without a unit set keeps its base unit.

#include <cstdint>
#include <map>
#include <string>

#include "platform/win/Com.h"

namespace ce::weather {

using korvan::win::HRESULT;

class UnitConvertor {
public:
    // E_INVALIDARG for a name that is not one of the above.
    HRESULT SetUnit(int32_t attribute, const std::string& name);
    // The unit name of an attribute; empty while it has none.
    std::string Unit(int32_t attribute) const;
    double ToDisplay(int32_t attribute, double baseValue) const;
    // The unit as the graph writes it on its scales ("kn" for "kt", "m/s" for "m_s", ...).
    static std::string ShortName(const std::string& name);

private:
    std::map<int32_t, std::string> units_;
};

}  // namespace ce::weather
