#pragma once
// Routes held in memory for the route tools' tests.

#include <cstring>
#include <string>

#include "chartmanager/clicks/ChartClickState.h"
#include "core/state/RouteRecord.h"

namespace korvan::mainwindow::test {

// A shown route of `waypoints` waypoints named `name` with store id `id`; its positions and
// remarks follow from the id and the waypoint's index.
inline core::R_typ NamedRoute(const char* name, int32_t id, int waypoints)
{
    core::R_typ route;
    std::strncpy(route.name, name, sizeof route.name - 1);
    route.routeId = id;
    route.state = chartmanager::clicks::kRouteSelected;
    route.count = waypoints;
    for (int i = 0; i < waypoints; ++i) {
        route.waypoints[i].lat = 1000 * (i + id);
        route.waypoints[i].lon = 2000 * (i + id);
        route.waypoints[i].remarks = std::string(name) + " remark " + std::to_string(i);
    }
    return route;
}

}  // namespace korvan::mainwindow::test
