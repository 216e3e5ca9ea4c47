#pragma once
// The arithmetic of a weather data request: the coverage of a subscribed model as a chart
// rectangle, the size of a download area, the area left of the chart window within a model's
// coverage, and the estimated size of the download.

#include <cstdint>
#include <optional>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::weatherdownload {
struct WeatherSub_Product;
}

namespace korvan::weather {

// The cyclone forecast: always world-wide, counted as this many square degrees.
inline constexpr int32_t kCycloneModel = 10;
inline constexpr double kCycloneAreaSqDeg = 57600.0;
// What the cyclone forecast adds to any estimate.
inline constexpr double kCycloneExtraKb = 56.0;

// A coverage given in degrees as a chart rectangle; an east edge of 180° and a west edge of
// -180° stay one unit inside the 180th meridian, so a world-wide coverage keeps its width.
ce::GeoRect CoverageRect(double northDeg, double southDeg, double westDeg, double eastDeg);

// Width times height in degrees; a rectangle across 180° is measured along its eastward extent.
double GeoRectAreaSqDeg(const ce::GeoRect& area);

// True when the rectangle has width and height: an area of no size (all zero, a click without a
// drag, an edge only) asks for nothing.
bool HasSize(const ce::GeoRect& area);

// The bounding rectangle of the part of `chart` within `coverage`; none when they do not meet
// in an area of some size.
std::optional<ce::GeoRect> AreaWithinCoverage(const ce::GeoRect& chart, const ce::GeoRect& coverage);

// The rectangle of two corners clicked on the chart: south the smaller and north the larger
// latitude, west and east so that it spans the shorter way in longitude (across 180° when that
// is shorter).
ce::GeoRect AreaOfCorners(const ce::GeoPoint& a, const ce::GeoPoint& b);

// The point moved onto the nearest edge of `coverage` when it lies outside it.
ce::GeoPoint PointWithinCoverage(const ce::GeoPoint& point, const ce::GeoRect& coverage);

// The estimated download in kilobytes: for each checked parameter the product has, area times
// weight times the number of time steps plus its header weight, over 1024; the cyclone
// forecast adds kCycloneExtraKb.
double EstimatedSizeKb(const weatherdownload::WeatherSub_Product& product, int32_t periodDays, int32_t timeStepHours,
                       const std::vector<int32_t>& parameterIds, double areaSqDeg, bool withCyclones);

}  // namespace korvan::weather
