#pragma once
// The values one route monitoring pass carries between its steps.

#include "routemonitor/RouteMonitor.h"

namespace korvan::routemonitor {

struct RouteMonitor::PassContext {
    core::R_typ& route;
    const OwnShipForRoute& own;
    const RouteMonitorSettings& settings;
    double L;  // wheel-over distance, NM
};

}  // namespace korvan::routemonitor
