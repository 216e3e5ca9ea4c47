#pragma once
// The route editor's sixteen leg symbols: four groups of four, by the waypoint's symbol bits
// (0x04, 0x01, 0x10, none), each with the leg's geometry (rhumb line, great circle, great
// circle of a route only shown, no route leg). Drawn in the image design colours so that the
// colour schemes recolour them; white is transparent.

#include "platform/vcl/ImageList.h"

namespace korvan::objects {

inline constexpr int kLegSymbolWidth = 18;
inline constexpr int kLegSymbolHeight = 16;

// The sixteen symbols, in image-list order.
vcl::ImageList DrawLegSymbols();

// The symbol of a leg symbol code of the grid (group offset 48, 32, 16 or 0 plus the geometry
// code 0..3); -1 for any other code.
int LegSymbolIndex(int code);

}  // namespace korvan::objects
