#pragma once
// Helpers of the winding-number point-in-polygon test over integer chart coordinates (a full
// turn of longitude is 2^32 units).

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::viewinggroups {

// The quadrant of a vertex around the test point, from its offsets; -1 for the test point itself.
int32_t QuadrantOf(int32_t dx, int32_t dy);

struct RingVertexState {
    int32_t originX = 0;  // subtracted (wrapping) from every vertex x
    int32_t originY = 0;
    const ce::GeoPoint* vertices = nullptr;  // x = lon, y = lat
    int32_t count = 0;
    int32_t nextIndex = 0;
};

// Yields the ring's vertices one at a time, x relative to the test point, and closes an open
// ring by yielding its first vertex again. False once the ring is exhausted.
bool RingVertexSource(int32_t& x, int32_t& y, RingVertexState& state);

}  // namespace korvan::viewinggroups
