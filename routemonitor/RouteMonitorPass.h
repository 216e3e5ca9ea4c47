#pragma once
// The values one route monitoring pass carries between its steps.

#include "routemonitor/RouteMonitor.h"

namespace korvan::routemonitor {

struct RouteMonitor::PassContext {
    core::R_typ& route;
    const OwnShipForRoute& own;
    const RouteMonitorSettings& settings;
    double L;  // wheel-over distance, NM
    // Written by the route leg painter: the wheel-over line lies across the leg (small turns
    // and the final leg) through this point.
    const bool* wheelOverLineAcrossLeg = nullptr;
    const ce::GeoPoint* wheelOverReferencePoint = nullptr;
};

}  // namespace korvan::routemonitor
