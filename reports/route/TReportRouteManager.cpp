/*
 * Prepares the generator's input by writing the active route to route.rpd in the data folder, with
 * WaitIdle called before the lock is taken.
 */
#include "reports/route/TReportRouteManager.h"

#include "reports/route/TReportRouteData.h"
#include "platform/win/Trace.h"

namespace korvan::reports {
namespace {
constexpr char kDataFile[] = "route.rpd";
}  // namespace

TReportRouteManager::TReportRouteManager(ReportPlaces places)
    : ReportJobManager(kRouteGenerator, std::move(places), {kDataFile})
{
}

bool TReportRouteManager::PrepareData()
{
    if (!WaitIdle()) return false;
    std::lock_guard guard(Lock);
    try {
        if (!MakeDataFolder()) return false;
        TReportRouteData data;
        // A route that cannot be used is no failure here: the file then holds four empty lines and
        // PrepareData still returns true.
        data.FillFromActiveRoute();
        const std::filesystem::path file = DataFolder() / kDataFile;
        if (!data.WriteToFile(file)) {
            SetLastError("Failed to save route data file '" + file.string() + "'");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("TReportRouteManager::PrepareData", e.what());
        return false;
    }
}

}  // namespace korvan::reports
