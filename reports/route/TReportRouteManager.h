#pragma once
// The route report's jobs for the report viewer: route.rpd written from the active route
// (TReportRouteData), and the route report generator's runs for screen pages, printing and
// PDF. Main thread only; the generator runs on the manager's worker.

#include "reports/jobs/ReportJobManager.h"

namespace korvan::reports {

class TReportRouteManager final : public ReportJobManager {
public:
    explicit TReportRouteManager(ReportPlaces places = DefaultReportPlaces());

    // Once the worker is idle: Temp/Route made and route.rpd written from the active route.
    bool PrepareData();
};

}  // namespace korvan::reports
