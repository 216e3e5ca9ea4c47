#pragma once
// The alarm editor's numbers: thresholds typed with "." or "," as decimal mark, shown with at
// most three decimals and a point, and brought into the range their quantity allows.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::weather {

// The number in a typed text; none for an empty text or one that is no decimal number.
std::optional<double> ReadThreshold(const std::string& text);
// "12.5", "-20", "0.125": at most three decimals, a point as decimal mark.
std::string ThresholdText(double value);
// The threshold as the quantity's attribute allows it: amounts not below 0, directions into
// 0..360, percentages into 0..100, temperatures and levels as typed.
double LimitThreshold(int32_t attribute, double value);

}  // namespace korvan::weather
