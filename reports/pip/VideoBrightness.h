#pragma once
// How bright the video window is asked to be in each chart palette: full by day; by dusk and
// night the configured percent ([Options] vidorra_brt_dusk, vidorra_brt_night), or, where that
// is 0, the brightness of the palette's chart white (S-52 CHWHT) as the mean of its red, green
// and blue in percent of 255, rounded up.

#include <cstdint>

namespace korvan::reports::pip {

struct VideoBrightnessSettings {
    std::int32_t duskPercent = 0;   // 0: from the palette
    std::int32_t nightPercent = 0;  // 0: from the palette
};

struct ChartWhite {
    std::uint8_t red = 255, green = 255, blue = 255;
};

// `palette` 0 day, 1 dusk, 2 night.
constexpr std::int32_t VideoBrightnessPercent(std::int32_t palette, const VideoBrightnessSettings& settings,
                                              const ChartWhite& white)
{
    if (palette == 0) return 100;
    if (palette == 1 && settings.duskPercent != 0) return settings.duskPercent;
    if (palette == 2 && settings.nightPercent != 0) return settings.nightPercent;
    // ceil(sum / 3 / 255 * 100) in whole numbers: ceil(sum * 100 / 765).
    const std::int32_t sum = std::int32_t(white.red) + white.green + white.blue;
    return (sum * 100 + 764) / 765;
}

}  // namespace korvan::reports::pip
