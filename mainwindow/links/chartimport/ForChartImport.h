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
#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartloading/setup/SetupManager.h"
#include "mainwindow/links/chartimport/MainThreadSteps.h"
#include "chartmanager/ChartImportForLegend.h"
#include "mainwindow/links/chartimport/SencOfProgram.h"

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
    bool ManagerExists() const { return manager_ != nullptr; }
    const chartimport::ChartImportStartup& Startup() const { return startup_; }
    // The SENC facade and worker (none unless the chart toolkit is of version 154).
    const SencOfProgram& Senc() const { return senc_; }
    // The chart engine database set-up (chartloading::TheSetupManager), connected to the
    // engine's events; none before.
    chartloading::SetupManager* Setup() { return setup_.get(); }
    // The chart jobs (load, finalize, delete) on the engines, made with them; none before. The
    // chart loading window connects itself and starts its buttons' jobs through it.
    chartimport::ChartJobRunner* ChartJobs() { return jobs_.get(); }
    // The chart loading window whose steps the jobs run on the main thread (null: none).
    void ConnectChartLoadingWindow(chartimport::ChartJobWindow* window);
    // The error report window that the importer asks about a cell's errors when no loading
    // thread is attached, now and for an importer made later (null: none).
    void ConnectErrorReport(chartimport::ErrorReportForImport* report);
    bool ErrorReportConnected() const { return errorReport_ != nullptr; }
    chartimport::S63_ProgressData& Progress() { return progress_; }
    // At program end: a running chart job asked to stop and joined.
    void StopChartJobs();

    bool HasS63Cells() const override;
    std::optional<chartmanager::S63CellRecord> S63Cell(const std::string& key) const override;
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override;

private:
    std::unique_ptr<chartimport::S63Manager> manager_;
    std::unique_ptr<chartimport::S57Importer> importer_;
    chartimport::S63_ProgressData progress_;
    chartimport::ErrorReportForImport* errorReport_ = nullptr;
    std::unique_ptr<chartloading::SetupManager> setup_;  // reports into progress_
    MainThreadSteps mainThreadSteps_;
    std::unique_ptr<chartimport::ChartJobRunner> jobs_;  // after what its jobs use: it goes first
    chartimport::ChartImportStartup startup_;
    SencOfProgram senc_;  // its worker is stopped and joined at program end
};

}  // namespace korvan::mainwindow
