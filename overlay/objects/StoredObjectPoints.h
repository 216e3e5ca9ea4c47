#pragma once
// The positions of a stored track, route or line as its point records hold them, in point
// number order (a route's extra slots from 501 on are not part of its line). Main thread only.

#include <cstdint>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {
class TDbObj;
}

namespace korvan::overlay {

// Empty when the store holds no points for `id`.
std::vector<ce::GeoPoint> StoredPointsOf(objects::TDbObj& store, int32_t id);

}  // namespace korvan::overlay
