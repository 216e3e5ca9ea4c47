#pragma once
// The weather download area dragged on the chart stays within the largest area the forecast
// product allows a request to cover: the dragged corner is pulled towards the first one with the
// rectangle's aspect kept, so that the area equals the limit.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

// The corner to use for the rectangle from `first` to `second` (longitudes compared round the
// date line) with at most `largestAreaSqDeg` square degrees: `second` itself when the rectangle is
// smaller, has no width or height, or no limit is set (0 or less).
ce::GeoPoint LimitAreaCorner(const ce::GeoPoint& first, const ce::GeoPoint& second, double largestAreaSqDeg);

}  // namespace korvan::overlay
