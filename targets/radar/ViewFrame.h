#pragma once
// The geometry of a chart view's shown scene as the radar render needs it, taken on the main
// window's thread.

#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"
#include "targets/radar/EchoRaster.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::targets {

// `ownShip`: the own-ship position the view shows, when it has one.
RadarViewFrame FrameOfView(const chartview::MapView& view, std::optional<ce::GeoPoint> ownShip);

}  // namespace korvan::targets
