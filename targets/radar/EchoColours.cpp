#include "targets/radar/EchoColours.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/win/IniFile.h"

namespace korvan::targets {
namespace {

constexpr int kRampLower = 134;
constexpr int kRampUpper = 246;
constexpr const char* kMissingLevel = "0,0,0,0,255";

void FillLevel(EchoColourTables& t, int level, EchoRgb colour, float opacity)
{
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    const int c[3] = {int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF)};
    std::array<uint8_t, 65536>* tables[3] = {&t.red, &t.green, &t.blue};
    for (int ch = 0; ch < 3; ++ch)
        for (int b = 0; b < 256; ++b) {
            const float v = float(c[ch]) * opacity + float(b) * (1.0f - opacity);
            (*tables[ch])[size_t(b * 256 + level)] = uint8_t(std::min(255, int(std::floor(v))));
        }
}

int Field(const std::string& value, size_t firstColumn)
{
    if (value.size() < firstColumn) return 0;
    std::string f = value.substr(firstColumn - 1, 3);
    const auto b = f.find_first_not_of(' '), e = f.find_last_not_of(' ');
    if (b == std::string::npos) return 0;
    f = f.substr(b, e - b + 1);
    int v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    return ec == std::errc() && end == f.data() + f.size() ? v : 0;
}

const char* SectionFor(int32_t scheme)
{
    static constexpr const char* kSections[] = {"DAY Radar Colors", "DUSK Radar Colors", "NIGHT Radar Colors",
                                                "DUSK Radar Colors", "NIGHT Radar Colors"};
    return scheme >= 0 && scheme < 5 ? kSections[scheme] : "";
}

EchoRgb Rgb(const LevelColour& c)
{
    auto b = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return b(c.red) << 16 | b(c.green) << 8 | b(c.blue);
}

}  // namespace

void BuildEchoRamp(EchoColourTables& t, EchoRgb colour, float transparency)
{
    t.lowerThreshold = kRampLower;
    t.upperThreshold = kRampUpper;
    for (int level = 0; level < 256; ++level) {
        float a = 0.0f;
        if (level >= kRampUpper) a = transparency;
        else if (level > kRampLower) a = transparency * std::min(float(level - kRampLower) / float(kRampUpper - kRampLower), 1.0f);
        FillLevel(t, level, colour, a);
    }
}

LevelColour ParseLevelColour(const std::string& value)
{
    return LevelColour{Field(value, 3), Field(value, 7), Field(value, 11), Field(value, 15)};
}

bool LoadColourFile(EchoColourTables& t, const std::filesystem::path& file, int32_t scheme, float transparency)
{
    if (!std::filesystem::is_regular_file(file)) return false;
    win::IniFile ini(file);
    for (const char* s : {"DAY Radar Colors", "DUSK Radar Colors", "NIGHT Radar Colors"})
        if (!ini.SectionExists(s)) return false;
    const char* section = SectionFor(scheme);
    std::array<LevelColour, 256> levels;
    for (int level = 0; level < 256; ++level) levels[size_t(level)] = ParseLevelColour(ini.ReadString(section, std::to_string(level), kMissingLevel));

    t.opaqueColour = Rgb(levels[255]);
    bool seenOpacity = false;
    for (int level = 0; level < 256; ++level) {
        const LevelColour& c = levels[size_t(level)];
        if (!seenOpacity) {
            if (c.opacity > 0) seenOpacity = true;
            else t.lowerThreshold = uint8_t(level);
        }
        FillLevel(t, level, Rgb(c), float(c.opacity) / 255.0f * transparency);
    }
    for (int level = 254; level >= 0; --level)
        if (!(levels[size_t(level)] == levels[255])) {
            t.upperThreshold = uint8_t(std::min(255, level + 1));
            break;
        }
    return true;
}

}  // namespace korvan::targets
