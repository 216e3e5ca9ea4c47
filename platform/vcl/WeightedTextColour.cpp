/*
 * Picks a fixed dark colour when the palette's base is light, otherwise one scaled from the text
 * colour's brightest channel.
 */
#include "platform/vcl/WeightedTextColour.h"

#include <algorithm>

namespace korvan::vcl {

QColor WeightedTextColour(const QPalette& palette, bool red)
{
    if (palette.color(QPalette::Base).lightness() >= 128) return red ? QColor(200, 0, 0) : QColor(0, 0, 200);
    const QColor text = palette.color(QPalette::Text);
    // Grey text of 180 gives strong 255: red (255, 60, 60), blue (60, 90, 255).
    const int v = std::max({text.red(), text.green(), text.blue()});
    const int strong = std::min(255, 2 * v);
    return red ? QColor(strong, v / 3, v / 3) : QColor(v / 3, v / 2, strong);
}

}  // namespace korvan::vcl
