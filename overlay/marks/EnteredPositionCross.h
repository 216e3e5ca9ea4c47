#pragma once
// The entered position on the chart image: while the position entry window is open, a cross of
// 20 pixels each way with a circle of radius 10 round the typed position, in mariner colour 1,
// so the officer sees where the typed latitude and longitude lie. Main thread only (chart-layer
// pass).

#include <QPainter>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// Nothing when the position does not map onto the view.
void PaintEnteredPositionCross(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                               const ce::GeoPoint& entered);

}  // namespace korvan::overlay
