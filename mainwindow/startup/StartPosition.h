#pragma once
// Own ship's start position: the newest point of the own track the last run kept in the
// settings block's track ring.

#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

// The ring point just before the write index (point 0 when the index is 0 or outside the
// ring), or nothing when that point is (0, 0): the ring holds no track.
std::optional<ce::GeoPoint> OwnShipStartPosition();

}  // namespace korvan::mainwindow
