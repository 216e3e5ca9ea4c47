#pragma once
// A straight line in a solid, opaque pen of a width, with square ends, filled straight into a
// frame's pixels with the very pixels QPainter's raster engine gives for it on an untransformed,
// aliased painter: the line lengthened by half the width at each end, the corners of the band
// half the width to each side worked out in double and taken down to 26.6 fixed point, each
// row from the first whose centre lies below the top corner to the last whose centre lies above
// the bottom one filled between its two sides, each side's column at the row's centre (plus half
// a pixel on the left, less half a pixel on the right) stepped on row by row in 16.16 fixed point
// from the corner it starts at, and a pixel filled where its column lies between the two.
//
// Only pens wider than a pixel (the painter draws thinner ones otherwise), lines more than a 64th
// of a pixel from level and from upright, and ends that are finite are taken this way, and only
// where the band lies inside the clip's pixels by more than a pixel (the painter cuts a line at
// its clip's bounds first, which moves its corners); the caller draws the others with the painter.

#include <QPointF>
#include <QRect>
#include <cstdint>

#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"

namespace ce {

// Fills the line from `a` to `b` (device pixels) in a pen `width` pixels wide in `argb` (opaque)
// into the frame, inside `clip`, whose pixels in the frame lie in `box` (SmallOutline::boxOf).
// False, filling nothing, where it is left to the painter (see above).
bool fillSquareCappedLine(const FrameBits& frame, const RegionRows& clip, const QRect& box, QPointF a, QPointF b,
                          double width, uint32_t argb);

}  // namespace ce
