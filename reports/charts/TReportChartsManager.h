#pragma once
// The chart update status report's jobs for the report viewer: the report options, the chart
// report printer's input files written from them (TReportChartsData), and the printer's runs
// for screen pages, printing and PDF. Main thread only; the printer runs on the manager's worker.

#include <string>

#include "reports/jobs/ReportJobManager.h"

namespace korvan::reports {

class TReportChartsManager final : public ReportJobManager {
public:
    explicit TReportChartsManager(ReportPlaces places = DefaultReportPlaces());

    bool SetOptions(const std::string& databaseName, bool routeFiltered, bool officialOnly, bool allScales);
    // Once the worker is idle: Temp/Charts made, config.chd written, route.chd written for a
    // route-limited report (removed when the route gives no points, and for a full report).
    bool PrepareData();

private:
    std::string ChartDatabase;
    bool OfficialOnly = true;
    bool RouteFiltered = false;
    bool AllScales = true;
};

}  // namespace korvan::reports
