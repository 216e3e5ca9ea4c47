#pragma once
// The view's object filter: the chart engine asks it, object by object during a query, whether
// to show a chart object. It ends queries of a stopped drawing, applies the user's object class
// filter (keeping lines and areas of dams, gates and log ponds) and shows date-dependent
// objects only within a date window and for the enabled types.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>

#include "outside/chartengine/store/PiracyCodes.h"
#include "outside/chartengine/view/Query.h"
#include "viewinggroups/ObjectClassFilter.h"

namespace korvan::chartview {

using korvan::win::HRESULT;

using viewinggroups::TMapObjectClassFilter;

inline constexpr int32_t kClassDatedObject = ce::kClassPiracyIncident;

inline constexpr int kPiracyTypes = 8;  // incident types 1..8

// Which piracy incidents a view draws: the shown types (index = type - 1) and the period's first
// and last day (OLE dates at 00:00, both inclusive).
struct PiracyFilter {
    std::array<bool, kPiracyTypes> typeShown{true, true, true, true, true, true, true, true};
    double periodFrom = 0, periodTo = 0;
    friend bool operator==(const PiracyFilter&, const PiracyFilter&) = default;
};

struct ObjectFilterSettings {
    bool classFilterActive = false;
    TMapObjectClassFilter objectClassFilter;
    // The piracy-layer flag: class-58600 objects are drawn through the date and type test
    // while it is set, not at all while it is clear.
    bool dateFilterOn = false;
    double dateFrom = 0, dateTo = 0;        // OLE dates
    std::array<bool, kPiracyTypes> typeShown{true, true, true, true, true, true, true, true};

    PiracyFilter piracy() const { return {typeShown, dateFrom, dateTo}; }
};

// The callback's answer for one object (result: 0 show, 1 hide, 2 stop; left untouched when the
// filter has nothing to say). E_INVALIDARG for a null object. A class-58600 object is hidden
// while the piracy-layer flag is clear.
HRESULT FilterObject(const ObjectFilterSettings& settings, bool stopped, const ce::ChartObject* object, int32_t& result,
                     std::atomic<int32_t>& filteredCount);
// The date and type test of a class-58600 object.
bool IsDatedObjectShown(const ObjectFilterSettings& settings, const ce::ChartObject& object, std::atomic<int32_t>& filteredCount);

}  // namespace korvan::chartview
