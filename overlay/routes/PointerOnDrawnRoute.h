#pragma once
// Where the mouse pointer goes after the chart moved under a route being drawn: on along the leg
// into the last placed waypoint, so that the pointer stays where the route goes on.

#include <cstdint>
#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {
struct R_typ;
}

namespace korvan::overlay {

// The point beyond the last placed waypoint (`pointsPlaced` - 1) on the course of the leg into
// it, a tenth of that leg's length away and at least 0.01 NM; nullopt unless the route is being
// drawn (route state 2), has more than 2 waypoints and holds that waypoint with a leg into it.
std::optional<ce::GeoPoint> PointerOnDrawnRoute(const core::R_typ& route, int32_t pointsPlaced);

}  // namespace korvan::overlay
