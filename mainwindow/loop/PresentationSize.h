#pragma once
// The chart views' presentation size for the symbol size factor of the chart page (udXfact).

#include <cstdint>

namespace korvan::mainwindow::loop {

// `factorTenths` 5..15 (10 = x1.0); `resolutionFactor` the monitor's ResFact / 100. Factor 10
// at ResFact 100 gives 4900; the size grows a little faster than the factor.
int32_t PresentationSizeOf(int factorTenths, float resolutionFactor);

}  // namespace korvan::mainwindow::loop
