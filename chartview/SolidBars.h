#pragma once
// Filling many small axis-aligned rectangles of one opaque colour, such as the bars of chart
// boundaries drawn in a wide pen. The painter's raster engine spends most of its time per
// rectangle; where it would only copy the colour into an image's pixels, they are written into
// the image's rows straight away.

#include <QColor>
#include <QRect>
#include <span>

class QPainter;

namespace korvan::chartview {

// Fills the rectangles (device pixels, a QRect's own extent, normalised as the painter does)
// with the colour, leaving the painter's pen and brush as they were. The pixels are those the
// painter gives the rectangles with no pen and the colour's brush: written straight into the
// rows of a 32-bit RGB image painted with no transformation, antialiasing, opacity, composition
// other than over or source, or clipping when the colour is opaque;
// filled by the painter in any other case.
void fillSolidBars(QPainter& dc, const QColor& colour, std::span<const QRect> bars);

}  // namespace korvan::chartview
