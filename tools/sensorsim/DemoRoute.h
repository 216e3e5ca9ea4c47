#pragma once
// The waypoints of a route file (RTZ), read through the program's own route file reader.

#include <filesystem>
#include <vector>

#include "tools/sensorsim/SimGeo.h"

namespace korvan::sensorsim {

// Throws std::runtime_error when the file cannot be read or holds fewer than two waypoints.
std::vector<LonLat> LoadRouteWaypoints(const std::filesystem::path& rtzFile);

}  // namespace korvan::sensorsim
