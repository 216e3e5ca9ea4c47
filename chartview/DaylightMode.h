#pragma once
// The chart box's day, dusk and night modes (the Daylight box's items, the program's window
// schemes 0..2) and the chart engine's colour schemes they show.

#include <cstdint>

namespace korvan::chartview {

// The chart colour scheme shown in a daylight mode (0 day, 1 dusk, 2 night; others clamped).
int32_t ChartSchemeOfDaylightMode(int32_t mode);

// The daylight mode (0 day, 1 dusk, 2 night) of a chart colour scheme; the three day schemes
// are day.
int32_t DaylightModeOfChartScheme(int32_t chartScheme);

}  // namespace korvan::chartview
