#pragma once
// The display parameters record turned into a view's numbered properties.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chartview/MapViewTypes.h"
#include "platform/win/Com.h"

namespace korvan::chartview {

// The chart engine version this layer reports.
inline constexpr int32_t kChartEngineVersion = 510;

// The slot that does not become a property but the view's own switch (property 71 of each
// drawing).
inline constexpr int kSlotViewSwitch = 16;

// What the view adds to every applied record.
struct DisplayParameterContext {
    int32_t engineVersion = kChartEngineVersion;
    bool s52 = true;               // the presentation is "S52"
    double displayDate1 = 0, displayDate2 = 0;
    int32_t drawOption3 = 1;
    int32_t property70 = 0;
    uint32_t paletteValue = 0;     // property 85
};

// The (property, value) pairs of a record, in table order, then the fixed ones.
std::vector<std::pair<int32_t, korvan::win::Variant>> displayParameterProperties(const TMapDisplayParameters& record,
                                                                                 const DisplayParameterContext& context);

// Writes the value of one numbered property into its slot, in the slot's type (float, 32-bit
// integer truncated toward zero, or 64-bit date); false for a property without a slot.
bool SetDisplayParameter(TMapDisplayParameters& record, int32_t property, double value);

// The defaults of the display parameters (slot 69 is left as it was).
void GetDefaultDisplayParameters(TMapDisplayParameters& out);

}  // namespace korvan::chartview
