#include "tools/sensorsim/DemoRoute.h"

#include <memory>
#include <stdexcept>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "routefiles/RtzManager.h"

namespace korvan::sensorsim {

std::vector<LonLat> LoadRouteWaypoints(const std::filesystem::path& rtzFile)
{
    routefiles::RTZManager rtz;
    auto route = std::make_unique<core::R_typ>();
    if (!rtz.LoadRTZ(rtzFile) || !rtz.RTZtoRTYP(route.get()))
        throw std::runtime_error("cannot read the route " + rtzFile.string() + ": " + rtz.LastError);
    std::vector<LonLat> out;
    for (int i = 0; i < route->count; ++i)
        out.push_back({ce::geo::nrm2deg(route->waypoints[i].lon), ce::geo::nrm2deg(route->waypoints[i].lat)});
    if (out.size() < 2) throw std::runtime_error("the route " + rtzFile.string() + " has fewer than two waypoints");
    return out;
}

}  // namespace korvan::sensorsim
