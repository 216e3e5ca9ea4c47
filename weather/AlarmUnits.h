#pragma once
// The units an alarm quantity is entered in, and the conversion of numbers between unit codes:
// thresholds to the weather component's base units (target code 0) for the alarm expression,
// base-unit values to the operator's units for the route weather.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::weather {

struct TWAttribute;

// Converts `value` from unit `from` to unit `to` (0: the base unit). `op` is the alarm operator
// of the comparison (0 when none): a Beaufort number becomes the speed its range begins at for
// "below" (2) and the speed it ends at otherwise. E_INVALIDARG without a result place.
win::HRESULT ConvertUnit(int32_t from, double value, int32_t to, double* result, int32_t op);

// Appends the long names and codes of the units offered for the quantity, in their order.
// E_INVALIDARG when an argument is missing; S_OK also when the quantity offers none.
win::HRESULT GetAttributeUnits(const TWAttribute* attribute, std::vector<std::string>* names,
                               std::vector<int32_t>* codes);

}  // namespace korvan::weather
