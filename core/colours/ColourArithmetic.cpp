/*
 * Splits colours into channels, computes each one as an int and packs them again with Rgb, so the
 * top byte is lost.
 */
#include "core/colours/ColourArithmetic.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace korvan::core {

namespace {

int ScaleChannel(int value, float factor) {
    const float v = static_cast<float>(value) * factor;
    if (!(v > 0.0f)) return 0;  // also not-a-number
    if (v >= 256.0f) return 255;
    return static_cast<int>(v);
}

}  // namespace

ColorRef ScaleColor(ColorRef c, float red, float green, float blue) {
    return Rgb(ScaleChannel(RedOf(c), red), ScaleChannel(GreenOf(c), green),
               ScaleChannel(BlueOf(c), blue));
}

ColorRef BlendColor(ColorRef a, float w, ColorRef b) {
    // clamp would pass a not-a-number through, and casting that to int is undefined.
    const float held = std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f);
    const int alpha = static_cast<int>(held * 255.0f);
    // The weights add up to 257, which makes both ends exact; w = 0.5 gives alpha 127, so 255 over
    // 0 becomes 255 x 128 >> 8 = 127.
    auto mix = [alpha](int ca, int cb) { return (ca * (alpha + 1) + cb * (256 - alpha)) >> 8; };
    return Rgb(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

ColorRef FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace korvan::core
