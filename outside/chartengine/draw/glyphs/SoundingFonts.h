#pragma once
// The fonts of a sounding's figures, whole metres and the smaller tenths: aliased, so that the
// figures are crisp in their exact colour, and so drawn from the process's shared glyphs.

#include <QFont>

namespace ce {

inline constexpr int kSoundingMetresPixels = 11;
inline constexpr int kSoundingTenthsPixels = 9;

QFont soundingFont(int pixels);

// Has the figures most soundings show (the tenths, and the whole metres up to 99) made on the
// glyph thread, not waiting for them: the first frames find them there.
void prepareSoundingFigures();

}  // namespace ce
