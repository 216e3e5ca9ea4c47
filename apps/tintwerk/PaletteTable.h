#pragma once
// The S-52 palette files Auto_S52-DAY.PAL, Auto_S52-DUSK.PAL and Auto_S52-NIGHT.PAL: for each
// of the 63 colour tokens its chromaticity and luminance per colour scheme, and the
// red;green;blue triple that the display's calibration profile gives it.

#include <cstddef>
#include <string>
#include <vector>

namespace korvan::tintwerk {

inline constexpr int kSchemeCount = 3;  // 0 DAY, 1 DUSK, 2 NIGHT
inline constexpr std::size_t kPaletteTokens = 63;

// The lines of one palette file: three empty lines, "Table: <scheme>", one empty line, then
// per token "<token>;na;<x>;<y>;<L>;<colour j>". False (lines unchanged) when a list is
// missing, the scheme is not 0..2 or fewer than 63 colours are given; colours after the 63rd
// are not used.
bool BuildPaletteTable(int scheme, const std::vector<std::string>* colours, std::vector<std::string>* lines);

}  // namespace korvan::tintwerk
