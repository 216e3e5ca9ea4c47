#pragma once
// The main window's area pattern: an 8 x 8 monochrome raster whose rows alternate 0x00 and 0xAA
// (a sparse dot raster, the leftmost pixel in the high bit). Filling a shape through it paints
// only the raster's set pixels in the fill colour and leaves every other pixel as it was, so the
// chart stays readable under a filled mariner area. The raster is aligned to the canvas origin.

#include <QPainterPath>

#include <array>
#include <cstdint>

#include "overlay/OverlayFrame.h"

class QPainter;

namespace korvan::overlay {

struct AreaPattern {
    std::array<uint8_t, 8> HatchBitmap{0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA};  // the raster's rows

    // Whether the raster sets pixel (x, y) of the canvas.
    bool Sets(int x, int y) const { return (HatchBitmap[size_t(y & 7)] >> (7 - (x & 7))) & 1; }
};

// Paints the pattern's set pixels inside `shape` in `fill`; the painter's brush and pen are
// left as they were.
void FillThroughPattern(QPainter& canvas, const AreaPattern& pattern, Colour fill, const QPainterPath& shape);

}  // namespace korvan::overlay
