/*
 * Draws the raster once into a small transparent tile and fills the shape with that tile as a
 * repeating texture brush.
 */
#include "overlay/AreaPattern.h"

#include <QImage>
#include <QPainter>

namespace korvan::overlay {

void FillThroughPattern(QPainter& canvas, const AreaPattern& pattern, Colour fill, const QPainterPath& shape)
{
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    const QColor colour = ToQColor(fill);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (pattern.Sets(x, y)) tile.setPixelColor(x, y, colour);
    canvas.save();
    const QBrush brush(tile);
    // Smoothed edges would give partly covered pixels a blended colour; without them a pixel is
    // either painted or left alone.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.fillPath(shape, brush);
    canvas.restore();
}

}  // namespace korvan::overlay
