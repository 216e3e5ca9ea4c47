#pragma once
// The waypoints of a route file (RTZ), read through the program's own route file reader.

#include <filesystem>
#include <vector>

#include "tools/sensorsim/SimGeo.h"

namespace korvan::sensorsim {

struct SimRoute {
    std::vector<LonLat> waypoints;
    std::vector<double> turnRadiusNm;  // of the turn at each waypoint, the route's default where none is given
};

// Throws std::runtime_error when the file cannot be read or holds fewer than two waypoints.
SimRoute LoadRoute(const std::filesystem::path& rtzFile);
std::vector<LonLat> LoadRouteWaypoints(const std::filesystem::path& rtzFile);

}  // namespace korvan::sensorsim
