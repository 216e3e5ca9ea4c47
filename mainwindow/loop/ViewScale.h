#pragma once
// The scale figures of the main chart view that the view bookkeeping derives after a view
// change: the scale step of the zoom panel and the chart position link's scale limit; and the
// presentation size its symbols are drawn at.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::loop {

constexpr int kScaleSteps = 21;

// The first of the 21 fixed scale steps (1:1500 .. 1:100000000) that is not below the scale
// (unsigned comparison); 20 when the scale is above 1:40000000.
int ScaleIndexOf(uint32_t scale);
// The zoom step the chart starts in: as ScaleIndexOf, but never beyond step 18 (1:20 000 000).
int StartScaleIndexOf(uint32_t scale);

// The chart position link's limit: the scale x 2.5 rounded, at least 50000.
int32_t PositionLinkLimit(double scale);

// The view's store extent widened for the mariner objects: 8 degrees north and south,
// 16 degrees east and west (1/600000 degree).
ce::GeoRect WidenedObjectArea(const ce::GeoRect& extent);

// The chart view's presentation size for the symbol size factor `factorTenths` (5..15, 10 the
// standard size) on a monitor of resolution factor `resolutionFactor` ([Monitor] ResFact x
// 0.01): round(f x ((f - 10) x 0.05 + 1) x resolution factor x 300 + 1900); 4900 at 10 and 1.
int32_t PresentationSizeFor(int factorTenths, double resolutionFactor);

}  // namespace korvan::mainwindow::loop
