#pragma once
// The echo colour tables: how strongly each of the 256 echo levels covers the chart and in which
// colour, as three blend tables (one per colour channel) looked up per pixel by the composition.
// Built as a single-colour ramp, or from a colour file of day, dusk and night sections.

#include <array>
#include <cstdint>
#include <filesystem>

namespace korvan::targets {

struct EchoColourTables {
    // Entry background value b * 256 + echo level L: the channel value of a pixel whose chart
    // value in that channel is b and which carries echo level L.
    std::array<uint8_t, 256 * 256> red{}, green{}, blue{};
    uint32_t opaqueColour = 0;   // 0x00RRGGBB: levels at or above the upper threshold at full strength
    uint8_t upperThreshold = 246;
    uint8_t lowerThreshold = 0;  // levels at or below it are never drawn
};

// 0x00RRGGBB
using EchoRgb = uint32_t;
inline constexpr EchoRgb kDefaultEchoColour = 0x0000EB00;  // RGB(0, 235, 0)

// The built ramp: levels up to 134 leave the chart as it is, the opacity grows linearly over
// the next 112 levels up to `transparency` (0..1), the top ten levels are drawn at full strength.
void BuildEchoRamp(EchoColourTables& t, EchoRgb colour, float transparency);

// The tables from a colour file's section for the colour scheme (0 day, 1 and 3 dusk, 2 and 4
// night). False, with the tables unchanged, when the file is missing or lacks any of the
// sections "DAY Radar Colors", "DUSK Radar Colors" and "NIGHT Radar Colors".
bool LoadColourFile(EchoColourTables& t, const std::filesystem::path& file, int32_t scheme, float transparency);

// One level's value text by its fixed columns: red 3-5, green 7-9, blue 11-13, opacity 15-17.
struct LevelColour {
    int red = 0, green = 0, blue = 0, opacity = 0;
    friend bool operator==(const LevelColour&, const LevelColour&) = default;
};
LevelColour ParseLevelColour(const std::string& value);

}  // namespace korvan::targets
