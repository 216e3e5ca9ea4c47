/*
 * Hands out a ring's vertices relative to a test longitude and sorts offsets into quadrants for a
 * winding test.
 */
#include "viewinggroups/RingHelpers.h"

namespace korvan::viewinggroups {

int32_t QuadrantOf(int32_t dx, int32_t dy)
{
    if (dx < 0) return dy > 0 ? 1 : 0;
    if (dx == 0) return dy > 0 ? 2 : dy < 0 ? 0 : -1;
    return dy < 0 ? 3 : 2;
}

namespace {

int32_t RelativeX(int32_t x, int32_t origin)
{
    // Unsigned subtraction wraps across the 180th meridian: 2147483647 seen from -2147483648 gives
    // -1.
    return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(origin));
}

}  // namespace

bool RingVertexSource(int32_t& x, int32_t& y, RingVertexState& state)
{
    if (state.count <= 0 || !state.vertices || state.nextIndex > state.count) return false;
    int32_t index = state.nextIndex;
    if (index == state.count) {
        // A ring already closed, or of one vertex, gets no repeated point.
        if (state.vertices[0] == state.vertices[state.count - 1]) return false;
        index = 0;
    }
    x = RelativeX(state.vertices[index].lon, state.originX);
    y = state.vertices[index].lat;
    ++state.nextIndex;
    return true;
}

}  // namespace korvan::viewinggroups
