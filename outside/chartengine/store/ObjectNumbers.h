#pragma once
// What readers of chart objects look up by S-57 names and codes: an object class's code by its
// acronym, and a number attribute's value.

#include <cstdint>

#include "outside/chartengine/store/DataSet.h"

namespace ce {

// The shallowest depth of a depth area or dredged area (DRVAL1), metres.
inline constexpr int32_t kAttrDrval1 = 87;

// The class code of an acronym (through the S-57 dictionary); -1 when unknown.
int32_t classCodeOf(const char* acronym);

// A number attribute, NaN when absent or not a number.
double numberAttribute(const ChartObject& object, int32_t code);

}  // namespace ce
