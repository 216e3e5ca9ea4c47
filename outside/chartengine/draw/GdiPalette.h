#pragma once
// A GDI palette as the engine's presentation hands it to a chart view: at most 1024 entries,
// each a COLORREF (red in the low byte, green in the second, blue in the third, 0 above).
// A palette is a value: copying it is copying its entries.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ce {

inline constexpr size_t kGdiPaletteEntries = 1024;

struct GdiPalette {
    std::vector<uint32_t> entries;  // at most kGdiPaletteEntries
    bool operator==(const GdiPalette&) const = default;
};

}  // namespace ce
