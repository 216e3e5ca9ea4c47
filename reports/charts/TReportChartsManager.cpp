/*
 * Keeps the chart report's options and turns them into the printer's input files. SetOptions only
 * stores; PrepareData reads the options, lets a fresh TReportChartsData collect and save, and the
 * base class then runs the printer. Starting a job does not prepare data, so PrepareData has to
 * come before it.
 */
#include "reports/charts/TReportChartsManager.h"

#include <system_error>

#include "reports/charts/TReportChartsData.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::reports {
namespace {
constexpr char kConfigFile[] = "config.chd";
constexpr char kRouteFile[] = "route.chd";
}  // namespace

// The two file names go to the base class, whose destructor deletes these files from the data
// folder.
TReportChartsManager::TReportChartsManager(ReportPlaces places)
    : ReportJobManager(kChartsGenerator, std::move(places), {kConfigFile, kRouteFile})
{
}

bool TReportChartsManager::SetOptions(const std::string& databaseName, bool routeFiltered, bool officialOnly, bool allScales)
{
    std::lock_guard guard(Lock);
    ChartDatabase = databaseName;
    RouteFiltered = routeFiltered;
    OfficialOnly = officialOnly;
    AllScales = allScales;
    return true;
}

bool TReportChartsManager::PrepareData()
{
    // The wait comes before the lock: the worker needs Lock to report itself idle, so waiting with
    // Lock held would end in the timeout.
    if (!WaitIdle()) return false;
    // MakeDataFolder and SetLastError are called with Lock held, and SetLastError locks it again,
    // so Lock has to be a mutex that its owner can take repeatedly.
    std::lock_guard guard(Lock);
    try {
        if (!MakeDataFolder()) return false;
        TReportChartsData data;
        if (!data.Collect(ChartDatabase, RouteFiltered, OfficialOnly, AllScales, Places().BaseDir)) {
            SetLastError("Failed to collect data for charts report");
            return false;
        }
        const fs::path config = DataFolder() / kConfigFile;
        if (!data.SaveReportConfig(config)) {
            SetLastError("Failed to save charts report config file '" + config.string() + "'");
            return false;
        }
        const fs::path route = DataFolder() / kRouteFile;
        if (RouteFiltered) {
            if (!data.SaveReportRoute(route)) {
                SetLastError("Failed to save charts report route file '" + route.string() + "'");
                return false;
            }
        } else {
            // A full report must not leave the route file of an earlier limited report behind.
            std::error_code ec;
            fs::remove(route, ec);
            if (fs::exists(route, ec)) {
                SetLastError("Failed to remove charts report route file '" + route.string() + "'");
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("TReportChartsManager::PrepareData", e.what());
        return false;
    }
}

}  // namespace korvan::reports
