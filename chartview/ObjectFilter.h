#pragma once
// The view's object filter: the chart engine asks it, object by object during a query, whether
// to show a chart object. It ends queries of a stopped drawing, applies the user's object class
// filter (keeping lines and areas of dams, gates and log ponds) and shows date-dependent
// objects only within a date window and for the enabled types.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>

#include "outside/chartengine/view/Query.h"

namespace korvan::chartview {

using korvan::win::HRESULT;

// Per object class: +1 show, -1 hide, 0 (absent) leave to the engine.
struct TMapObjectClassFilter {
    std::map<int32_t, int32_t> classes;
    int32_t Get(int32_t classCode) const
    {
        const auto it = classes.find(classCode);
        return it == classes.end() ? 0 : it->second;
    }
    bool IsAnySet() const
    {
        for (const auto& [code, value] : classes)
            if (value != 0) return true;
        return false;
    }
};

inline constexpr int32_t kClassDatedObject = 58600;

struct ObjectFilterSettings {
    bool classFilterActive = false;
    TMapObjectClassFilter classFilter;
    bool dateFilterOn = false;
    double dateFrom = 0, dateTo = 0;        // OLE dates
    std::array<bool, 8> typeShown{true, true, true, true, true, true, true, true};
};

// The callback's answer for one object (result: 0 show, 1 hide, 2 stop; left untouched when the
// filter has nothing to say). E_INVALIDARG for a null object.
HRESULT FilterObject(const ObjectFilterSettings& settings, bool stopped, const ce::ChartObject* object, int32_t& result,
                     std::atomic<int32_t>& filteredCount);
// The date and type test of a class-58600 object.
bool IsDatedObjectShown(const ObjectFilterSettings& settings, const ce::ChartObject& object, std::atomic<int32_t>& filteredCount);

}  // namespace korvan::chartview
