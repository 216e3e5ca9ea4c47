#pragma once
// The anchor guard on the chart image: while the anchor is down and the anchor watch is on, the
// guard circle (the watch's radius, in tens of metres) around the anchor position and the anchor
// symbol at its centre, in mariner colour 2, or colour 1 while the watch's alarm is active.
// Main thread only (chart-layer pass).

#include <QPainter>

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

struct AnchorGuardState {
    bool anchorUp = true;           // [AnchorGuard] anchor_up
    int32_t mode = 0;               // [AnchorGuard] anchor_mode; 1 or more: the watch is on
    ce::GeoPoint position{};        // the anchor position
    int32_t rangeTensOfMetres = 1;  // [AnchorGuard] anchor_range, 1..100
    bool alarmActive = false;       // the anchor watch alarm
    bool beingMoved = false;        // the anchor is dragged on the chart with the docking window's Move
};

void PaintAnchorGuard(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                      const AnchorGuardState& guard);

}  // namespace korvan::overlay
