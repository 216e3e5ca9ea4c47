/*
 * Converts between daylight modes and chart colour schemes through a single table indexed by mode,
 * which keeps both directions in step.
 */
#include "chartview/DaylightMode.h"

#include <algorithm>
#include <array>

#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::chartview {

namespace {
constexpr std::array<int32_t, 3> kChartSchemeOfMode = {ce::kDayBright, ce::kDusk, ce::kNight};
}  // namespace

int32_t ChartSchemeOfDaylightMode(int32_t mode)
{
    // Mode -1 gives the day scheme and mode 7 the night scheme.
    return kChartSchemeOfMode[size_t(std::clamp(mode, 0, int32_t(kChartSchemeOfMode.size()) - 1))];
}

int32_t DaylightModeOfChartScheme(int32_t chartScheme)
{
    const auto found = std::find(kChartSchemeOfMode.begin(), kChartSchemeOfMode.end(), chartScheme);
    // A scheme outside the table falls back to day.
    return found == kChartSchemeOfMode.end() ? 0 : int32_t(found - kChartSchemeOfMode.begin());
}

}  // namespace korvan::chartview
