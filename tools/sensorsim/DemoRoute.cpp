#include "tools/sensorsim/DemoRoute.h"

#include <memory>
#include <stdexcept>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "routefiles/RtzManager.h"

namespace korvan::sensorsim {

namespace {

constexpr double kNmPerRadiusUnit = 0.01;

}  // namespace

SimRoute LoadRoute(const std::filesystem::path& rtzFile)
{
    routefiles::RTZManager rtz;
    auto route = std::make_unique<core::R_typ>();
    if (!rtz.LoadRTZ(rtzFile) || !rtz.RTZtoRTYP(route.get()))
        throw std::runtime_error("cannot read the route " + rtzFile.string() + ": " + rtz.LastError);
    SimRoute out;
    for (int i = 0; i < route->count; ++i) {
        const core::WP_typ& wp = route->waypoints[i];
        out.waypoints.push_back({ce::geo::nrm2deg(wp.lon), ce::geo::nrm2deg(wp.lat)});
        const int radius = wp.turnRadius != 0 ? wp.turnRadius : route->defaultRadius;
        out.turnRadiusNm.push_back(radius * kNmPerRadiusUnit);
    }
    if (out.waypoints.size() < 2) throw std::runtime_error("the route " + rtzFile.string() + " has fewer than two waypoints");
    return out;
}

std::vector<LonLat> LoadRouteWaypoints(const std::filesystem::path& rtzFile) { return LoadRoute(rtzFile).waypoints; }

}  // namespace korvan::sensorsim
