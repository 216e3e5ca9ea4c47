#pragma once
// The window text colour weighted to red (alarm) or to blue (emphasis) for the colour scheme in
// use: on a light window a plain dark red or blue, on a dark (dusk or night) window one of the
// text's own brightness, so nothing glares at night.

#include <QColor>
#include <QPalette>

namespace korvan::vcl {

QColor WeightedTextColour(const QPalette& palette, bool red);

}  // namespace korvan::vcl
