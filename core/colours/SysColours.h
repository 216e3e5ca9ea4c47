#pragma once
// The program's system colours: a table indexed by the Windows COLOR_* numbers that the colour
// schemes set and every painter of our own reads (frame painter, panels, grids), and one
// application palette built from it, so that standard widgets follow day, dusk and night.

#include "core/colours/ColourArithmetic.h"

#include <array>
#include <span>

class QPalette;

namespace korvan::core {

// Windows COLOR_* element numbers.
enum SysColourIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};
inline constexpr int kSysColourCount = 31;

// A full table of system colours. Starts with the classic Windows values; elements that no
// scheme sets (3DDKSHADOW among them) keep them.
struct SysColourTable {
    std::array<ColorRef, kSysColourCount> colour;
    SysColourTable();
    ColorRef operator[](int index) const { return colour.at(static_cast<size_t>(index)); }
    ColorRef& operator[](int index) { return colour.at(static_cast<size_t>(index)); }
};

// The current table (main thread only).
const SysColourTable& SysColours();
ColorRef GetSysColor(int index);

// Sets several elements at once, then rebuilds the application palette once. Elements and
// values are paired by position; unknown element numbers are skipped.
void SetSysColors(std::span<const int> elements, std::span<const ColorRef> values);

// The application palette of a table (roles as the window library's colours map onto them).
QPalette PaletteFromSysColours(const SysColourTable& table);

// Rebuilds the application palette from the current table (no-op without a QApplication).
void ApplySysColours();

}  // namespace korvan::core
