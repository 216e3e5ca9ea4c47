#pragma once
// The scale figures of the main chart view that the view bookkeeping derives after a view
// change: the scale step of the zoom panel and the chart position link's scale limit.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::loop {

constexpr int kScaleSteps = 21;

// The first of the 21 fixed scale steps (1:1500 .. 1:100000000) that is not below the scale
// (unsigned comparison); 20 when the scale is above 1:40000000.
int ScaleIndexOf(uint32_t scale);

// The chart position link's limit: the scale x 2.5 rounded, at least 50000.
int32_t PositionLinkLimit(double scale);

// The view's store extent widened for the mariner objects: 8 degrees north and south,
// 16 degrees east and west (1/600000 degree).
ce::GeoRect WidenedObjectArea(const ce::GeoRect& extent);

}  // namespace korvan::mainwindow::loop
