#pragma once
// The chart import engines of a program that loads charts (the main program and the chart
// loader): the progress record, the import manager and the S-57 importer (published as
// chartimport::ChartLoadProgress, TheS63Manager and TheS57Importer), the SENC engines when the
// chart toolkit is there, the chart engine database set-up (chartloading::TheSetupManager) and
// the chart jobs on them. Made and started once at start-up, on the main thread; at the end a
// running job is stopped and joined first, then the rest goes and the pointers are cleared.

#include <functional>
#include <memory>
#include <string>

#include "chartimport/ChartImportStartup.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartloading/engines/MainThreadSteps.h"
#include "chartloading/engines/SencOfProgram.h"
#include "chartloading/setup/SetupManager.h"

namespace korvan::chartloading {

// What the start-up tells its program on the way, on the main thread.
struct EngineStartupSteps {
    chartimport::StartupStatus status;     // a status line ("Initializing S-63 Manager..."), may be empty
    std::function<void()> beforeSenc;      // the manager started, the SENC engines not yet made
    std::function<void()> afterManager;    // the manager started and the SENC engines made
    std::function<void(const chartimport::ChartImportStartup& sofar)> beforeImporter;  // the certificates loaded
    bool stopOnFailure = false;            // a failed start-up makes nothing more
};

class ChartLoadingEngineSet {
public:
    ChartLoadingEngineSet();
    ~ChartLoadingEngineSet();
    ChartLoadingEngineSet(const ChartLoadingEngineSet&) = delete;
    ChartLoadingEngineSet& operator=(const ChartLoadingEngineSet&) = delete;

    // Makes the engines in the program folder and starts them; the manager is kept also when
    // the start-up failed. False when the manager or the importer could not be made (nothing
    // else is made then). Never throws.
    bool Initialize(const EngineStartupSteps& steps);
    const chartimport::ChartImportStartup& Startup() const { return startup_; }
    chartimport::S63Manager* Manager() const { return manager_.get(); }
    chartimport::S57Importer* Importer() const { return importer_.get(); }
    bool ManagerMade() const { return managerMade_; }
    bool ImporterMade() const { return importerMade_; }
    const SencOfProgram& Senc() const { return senc_; }
    SetupManager* Setup() { return setup_.get(); }
    chartimport::ChartJobRunner* ChartJobs() { return jobs_.get(); }
    chartimport::S63_ProgressData& Progress() { return progress_; }
    // The window whose steps the jobs run on the main thread (null: none).
    void ConnectChartLoadingWindow(chartimport::ChartJobWindow* window);
    // The error report the importer asks about a cell's errors, now and for an importer made later.
    void ConnectErrorReport(chartimport::ErrorReportForImport* report);
    bool ErrorReportConnected() const { return errorReport_ != nullptr; }
    // A running chart job asked to stop and joined; the main thread no longer runs its steps.
    void StopChartJobs();

private:
    std::unique_ptr<chartimport::S63Manager> manager_;
    std::unique_ptr<chartimport::S57Importer> importer_;
    bool managerMade_ = false;
    bool importerMade_ = false;
    chartimport::S63_ProgressData progress_;
    chartimport::ErrorReportForImport* errorReport_ = nullptr;
    std::unique_ptr<SetupManager> setup_;  // reports into progress_
    MainThreadSteps mainThreadSteps_;
    std::unique_ptr<chartimport::ChartJobRunner> jobs_;  // after what its jobs use: it goes first
    chartimport::ChartImportStartup startup_;
    SencOfProgram senc_;  // its worker is stopped and joined at the end
};

}  // namespace korvan::chartloading
