#pragma once
// Geographic rectangles meeting each other, the 180th meridian counted as any other.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {

// True when the two rectangles share a point, also where either crosses the 180th meridian:
// each covers the longitudes from its west eastwards over its (unsigned) width.
inline bool RectsMeet(const GeoRect& a, const GeoRect& b)
{
    if (a.north < b.south || b.north < a.south) return false;
    const uint32_t aWidth = uint32_t(a.east) - uint32_t(a.west), bWidth = uint32_t(b.east) - uint32_t(b.west);
    return uint32_t(b.west) - uint32_t(a.west) <= aWidth || uint32_t(a.west) - uint32_t(b.west) <= bWidth;
}

}  // namespace ce
