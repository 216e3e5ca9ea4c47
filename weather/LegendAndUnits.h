#pragma once
// The weather window's legend pictures and unit lists: which picture of the Weatherlegend
// folder shows the colours of a class (wind by its unit), the legend list offered before any
// data is loaded, and the seven unit lists with the classes each reads and writes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvan::weather {

// The picture's file name in the Weatherlegend folder; empty for a class without one. Wind goes
// by its unit, and by knots whenever `windInKnots` (or no weather manager) says so.
std::string LegendFile(int32_t weatherClass, int32_t unit, bool windInKnots);

struct LegendEntry {
    const char* text;
    int32_t weatherClass;
};
// The legend list while no data is loaded.
extern const std::array<LegendEntry, 12> kLegendWithoutData;
// Classes the legend list leaves out of loaded data.
bool LegendListsClass(int32_t weatherClass);

struct UnitChoice {
    const char* text;
    int32_t unit;
};

struct UnitList {
    const char* label;
    std::vector<UnitChoice> items;
    int32_t readClass;
    std::vector<int32_t> writeClasses;   // in the order they are set
    std::vector<int32_t> redrawClasses;  // a change redraws when one of them is shown; none: never
    int32_t unitWithoutChoice;           // written when no item is chosen
};

// Pressure, Temperature, Wind Speed, Current Speed, Rain/Snow, Heights, Cyclone Wind.
inline constexpr int kUnitListCount = 7;
const std::array<UnitList, kUnitListCount>& UnitLists();

// The index of the unit in the list, -1 when the list does not offer it.
int UnitIndex(const UnitList& list, int32_t unit);

}  // namespace korvan::weather
