#pragma once
// Palette files: ini files with one section per presentation library ("S52", "CMap", ...), its
// number of colours under "Colors", an optional "StartIndex", and one colour list per colour
// scheme under "Day Bright", "Day Blackback", "Day Whiteback", "Dusk" and "Night". A list is a
// row of entries separated by ";" (runs count as one), each "RGB(r,g,b)" (any case; a missing
// or non-numeric part gives black; parts are taken modulo 256) or a hexadecimal colour value
// (red in the low byte).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::chartmanager {

inline constexpr int32_t kPaletteSchemes = 5;
// The keys of the schemes 0..4.
inline constexpr std::array<const char*, kPaletteSchemes> kSchemeKeys{"Day Bright", "Day Blackback", "Day Whiteback",
                                                                      "Dusk", "Night"};

// One colour of a list: (RGB value, 0).
using tagCMColorEntry = std::pair<uint32_t, uint32_t>;

// Appends the colours of one scheme of one section; the list's length afterwards, 0 when
// nothing was read (list unchanged).
int32_t ReadPaletteFile(int32_t scheme, std::string_view section, std::vector<tagCMColorEntry>& colours,
                        int32_t& startIndex, const std::filesystem::path& file);

// One entry of a colour list as a colour value; `malformed` (when given) is set for an entry
// that is not wholly a colour.
uint32_t ParsePaletteEntry(std::string_view entry, bool* malformed = nullptr);

// "RGB(r,g,b);" for each colour, red the low byte.
std::string FormatColourList(const std::vector<uint32_t>& colours);

}  // namespace korvan::chartmanager
