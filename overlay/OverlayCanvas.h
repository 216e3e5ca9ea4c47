#pragma once
// What a painter of the overlay pass draws on: the overlay bitmap (its pixels for the painters
// that rasterise themselves) with a painter open on it, the main chart view that converts
// positions to chart-image points, and the shared frame values.

#include <QImage>
#include <QPainter>

#include "overlay/OverlayFrame.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

struct OverlayCanvas {
    QImage& bitmap;
    QPainter& canvas;
    const chartview::MapView& view;
    OverlayFrame& frame;
    PrimitiveContext primitives;
};

}  // namespace korvan::overlay
