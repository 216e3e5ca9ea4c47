#pragma once
// The program's chart import engines: made and started once by the chart loading set-up at
// start-up (the import manager and the S-57 importer reached through chartimport::TheS63Manager
// and chartimport::TheS57Importer until exit), then
// asked by the chart legend and the anti-grounding alerts window about the S-63 cells that
// the "(S63-xx)" contents files list and the cells on the list of outdated S-57 cells. Until
// the set-up has run there is no manager: no S-63 cell is installed and no cell outdated.

#include <memory>
#include <string>

#include "chartimport/ChartImportStartup.h"
#include "chartloading/engines/ChartLoadingEngineSet.h"
#include "chartmanager/ChartImportForLegend.h"

namespace korvan::mainwindow {

class ChartImportOfProgram final : public chartmanager::ChartImportForLegend {
public:
    ChartImportOfProgram();
    // A chart job still running is asked to stop and joined first; then the importer and the
    // manager go and the program-wide pointers are cleared.
    ~ChartImportOfProgram() override;

    // Makes the manager in the program folder and the importer, and starts them; each line of the start-up
    // message is logged as an error until the chart loading window shows it. The manager is
    // kept also when the start-up failed. Then the SENC engines, when the toolkit is there.
    void InitializeChartLoading();
    bool ManagerExists() const override { return engines_.Manager() != nullptr; }
    const chartimport::ChartImportStartup& Startup() const { return engines_.Startup(); }
    // The SENC facade and worker (none unless the chart toolkit is of version 154).
    const chartloading::SencOfProgram& Senc() const { return engines_.Senc(); }
    // The chart engine database set-up (chartloading::TheSetupManager), connected to the
    // engine's events; none before.
    chartloading::SetupManager* Setup() { return engines_.Setup(); }
    // The chart jobs (load, finalize, delete) on the engines, made with them; none before. The
    // chart loading window connects itself and starts its buttons' jobs through it.
    chartimport::ChartJobRunner* ChartJobs() { return engines_.ChartJobs(); }
    // The chart loading window whose steps the jobs run on the main thread (null: none).
    void ConnectChartLoadingWindow(chartimport::ChartJobWindow* window) { engines_.ConnectChartLoadingWindow(window); }
    // The error report window that the importer asks about a cell's errors when no loading
    // thread is attached, now and for an importer made later (null: none).
    void ConnectErrorReport(chartimport::ErrorReportForImport* report) { engines_.ConnectErrorReport(report); }
    bool ErrorReportConnected() const { return engines_.ErrorReportConnected(); }
    chartimport::S63_ProgressData& Progress() { return engines_.Progress(); }
    // At program end: a running chart job asked to stop and joined.
    void StopChartJobs() { engines_.StopChartJobs(); }

    bool HasS63Cells() const override;
    std::optional<chartmanager::S63CellRecord> S63Cell(const std::string& key) const override;
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override;

private:
    chartloading::ChartLoadingEngineSet engines_;
};

}  // namespace korvan::mainwindow
