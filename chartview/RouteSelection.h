#pragma once
// The geometry of the chart catalogue's selection along a route: the route's bounding rectangle
// on the longitude circle, and whether a data set's rectangle meets a polyline or lies inside a
// closed area. Points are GeoPoint units (longitude x, latitude y).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartview {

// A bounding rectangle whose longitudes go round the circle: span = east - west (unsigned), so
// it may cross the 180th meridian.
struct RouteBounds {
    int32_t west = 0, north = 0, east = 0, south = 0;
    uint32_t span = 0;

    void Start(const ce::GeoPoint& p);
    // Takes in the next point of a polyline after `previous`: an eastward step of at most half
    // the circle moves the east edge, a westward one the west edge.
    void Extend(const ce::GeoPoint& previous, const ce::GeoPoint& next);
};

// The bounds of a polyline of n > 0 points.
RouteBounds BoundsOfRoute(const ce::GeoPoint* points, size_t n);

// Whether the directed segment a -> b enters the rectangle through one of its edges (plain
// signed coordinates, no wrap). With a counter, each crossing of the north edge's line west of
// the rectangle adds 1 to it.
bool SegmentEntersRect(const ce::GeoRect& rect, const ce::GeoPoint& a, const ce::GeoPoint& b, int* counter);

// Whether the rectangle meets the polyline of n points; for a closed polygon also whether it
// lies inside the area (its north-west corner inside by the crossing count).
bool RectTouchesPolyline(const ce::GeoRect& rect, const ce::GeoPoint* points, size_t n, bool closed);

// RectTouchesPolyline with the longitudes taken relative to the rectangle's centre on the
// circle, so that a rectangle or a route across the 180th meridian is measured the short way.
bool RectTouchesRoute(const ce::GeoRect& rect, const ce::GeoPoint* points, size_t n, bool closed);

}  // namespace korvan::chartview
