#pragma once
// Range circles that stay true circles on the earth at any projection and scale: points at a
// fixed great-circle distance from a centre, converted to screen points, drawn only where their
// runs touch the chart area. The caller sets the canvas pen (colour, style, width) first; the pen
// is used as a geometric pen with flat caps, so a dashed pen keeps its pattern at any width.
// Main thread only (overlay pass).

#include <array>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayCanvas.h"

namespace korvan::overlay {

// The bearings a circle is walked over.
struct GeoCircleWalk {
    int points = 73;          // at most this many points: 73 (centre in view) or 181
    double startDeg = 0.0;    // bearing of the first point, 0..360
    double stepDeg = 5.0;     // bearing step between points
    double minDeg = 0.0;      // the walk's bearing range: it ends after passing maxDeg, or minDeg when it wraps
    double maxDeg = 360.0;
    bool partial = false;     // only the bearings that can reach the chart area
    bool wraps = false;       // the partial range runs from maxDeg through north to minDeg
};

// The walk for a centre inside the chart area (the whole circle from startBearing - 180) or
// outside it (the range of the bearings to the four corners of the chart area, 0..360 each).
GeoCircleWalk PlanGeoCircleWalk(bool centreInArea, const std::array<double, 4>& cornerBearingsDeg,
                                double startBearingDeg);

// Draws the circle of `radiusNm` around `centre` with the canvas pen; the first point of a whole
// circle lies at `startBearingDeg` - 180. Marks the drawn runs dirty. Nothing is drawn for a
// radius that is not positive and finite, or when no point of the circle reaches the chart area.
void DrawGeoCircle(OverlayCanvas& on, const ce::GeoPoint& centre, double radiusNm, double startBearingDeg);

}  // namespace korvan::overlay
