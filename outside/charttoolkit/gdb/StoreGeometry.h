#pragma once
// Toolkit geometries of the chart store's objects and data sets: a point, a line (its edges as
// runs), an area (its rings), several areas, a point set with heights; and envelopes.

#include <cstdint>
#include <vector>

#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/charttoolkit/Geometry.h"

namespace sdk::gdb {

// The geometry of an object as the store reads it; SDK_E_NOT_FOUND (and null) for none.
SDKResult MakeObjectGeometry(const ce::ObjectGeometry& geometry, geometry::IGeometry** out);
// The coverage of a data set (its property 13: polygons with holes); its bounds as one area when
// it has none.
SDKResult MakeCoverageGeometry(const std::vector<int32_t>& coverage, const ce::GeoRect& bounds, geometry::IGeometry** out);
// An area of one rectangular ring, corners in the order south-west, south-east, north-east, north-west.
SDKResult MakeRectangleGeometry(const ce::GeoRect& rect, geometry::IGeometry** out);
SDKResult MakeEnvelope(const ce::GeoRect& rect, geometry::IEnvelope** out);
// The rectangle a geometry made here stands for (its envelope); false for another geometry.
bool GeometryBounds(geometry::IGeometry* geometry, ce::GeoRect& out);

}  // namespace sdk::gdb
