#pragma once
// Windows colour values and the colour arithmetic every painter of the program uses.
// A ColorRef is 0x00BBGGRR: red in the low byte, the top byte 0 for a plain colour.

#include <cstdint>

class QColor;

namespace korvan::core {

using ColorRef = uint32_t;

constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Each channel times its factor, truncated; 256 and above become 255, below 0 (a negative or
// not-a-number factor) becomes 0. The top byte of the result is 0.
ColorRef ScaleColor(ColorRef c, float red, float green, float blue);

// α = trunc(w x 255) with w held to 0..1; channel = (a x (α + 1) + b x (256 - α)) >> 8.
// w = 1 gives a, w = 0 gives b. Top byte 0.
ColorRef BlendColor(ColorRef a, float w, ColorRef b);

// Red and blue exchanged (an RGB value from the chart engine's colour table becomes a
// Windows colour value); top byte 0.
constexpr ColorRef SwapRedBlue(ColorRef c) {
    return (c & 0xFF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
}

QColor ToQColor(ColorRef c);
ColorRef FromQColor(const QColor& c);

}  // namespace korvan::core
