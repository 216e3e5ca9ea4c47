/*
 * Builds the import engines in the order in which they depend on each other, publishes plain
 * pointers to them, runs the import start-up and then adds the SENC engines, the set-up manager
 * and the job runner. The set owns all of them, and the published pointers are only borrowed.
 * Teardown runs the other way round, beginning with the running job.
 */
#include "chartloading/engines/ChartLoadingEngineSet.h"

#include <exception>
#include <sstream>

#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

ChartLoadingEngineSet::ChartLoadingEngineSet() = default;

ChartLoadingEngineSet::~ChartLoadingEngineSet()
{
    // Comes first because a running job still uses the manager, the importer and the progress
    // record.
    StopChartJobs();
    jobs_.reset();
    // Each published pointer is cleared only while it still points to this set's own object, so
    // one published by another owner stays.
    if (TheSetupManager == setup_.get()) TheSetupManager = nullptr;
    setup_.reset();
    if (chartimport::ChartLoadProgress == &progress_) chartimport::ChartLoadProgress = nullptr;
    if (chartimport::TheS57Importer == importer_.get()) chartimport::TheS57Importer = nullptr;
    importer_.reset();
    // The manager itself is released after this body, when the members go in reverse order: senc_,
    // declared last, has stopped its worker by then.
    if (chartimport::TheS63Manager == manager_.get()) chartimport::TheS63Manager = nullptr;
}

bool ChartLoadingEngineSet::Initialize(const EngineStartupSteps& steps)
{
    const char* const where = "ChartLoadingEngineSet::Initialize";
    // A first start installs the chart engine here already: the importer connects to it.
    if (const ce::HRESULT hr = ce::EngineInstall::ensureInstalled(); hr < 0)
        win::LogError(where, "the chart engine could not be installed: " + std::to_string(hr));
    chartimport::ChartLoadProgress = &progress_;
    try {
        manager_ = std::make_unique<chartimport::S63Manager>(win::ProgramFolder());
        chartimport::TheS63Manager = manager_.get();
        // Set step by step, so that after a false return the caller can tell which engine failed:
        // made here but importerMade_ still false means the importer threw.
        managerMade_ = true;
        importer_ = std::make_unique<chartimport::S57Importer>();
        // Passes on a report that was connected before the importer existed; null when there was
        // none.
        importer_->ErrorReport = errorReport_;
        chartimport::TheS57Importer = importer_.get();
        importerMade_ = true;
    } catch (const std::exception& e) {
        win::LogError(where, e.what());
        return false;
    }
    chartimport::ChartImportSteps between;
    // The SENC engines start between the program's two callbacks, so beforeSenc runs without them
    // and afterManager can use them.
    between.afterManager = [&] {
        if (steps.beforeSenc) steps.beforeSenc();
        senc_.Start();
        if (steps.afterManager) steps.afterManager();
    };
    between.beforeImporter = steps.beforeImporter;
    startup_ = chartimport::StartChartImport(*manager_, *importer_, steps.status, between);
    // The message can hold several lines; each gets its own log entry and empty ones are skipped.
    std::istringstream lines(startup_.message);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) win::LogError(where, line);
    // True although the start-up failed, since the manager and importer exist; Startup() holds the
    // failure, while Setup() and ChartJobs() stay null.
    if (startup_.failed && steps.stopOnFailure) return true;
    senc_.Start();  // also when the manager's start failed: the SENC engines do not need it
    manager_->LoadS63CellStates();
    if (steps.status) steps.status("Initializing CM93v3 tools...");
    setup_ = std::make_unique<SetupManager>();
    setup_->ConnectEvents();
    TheSetupManager = setup_.get();
    // Made last, as it is given plain pointers to the engines above.
    jobs_ = std::make_unique<chartimport::ChartJobRunner>(
        chartimport::ChartJobContext{manager_.get(), importer_.get(), &progress_, nullptr, nullptr});
    return true;
}

void ChartLoadingEngineSet::ConnectChartLoadingWindow(chartimport::ChartJobWindow* window)
{
    // Unlike the error report, the window is not remembered, so this has an effect only after
    // Initialize has made the runner.
    if (jobs_) jobs_->SetWindow(window, window != nullptr ? &mainThreadSteps_ : nullptr);
}

void ChartLoadingEngineSet::ConnectErrorReport(chartimport::ErrorReportForImport* report)
{
    errorReport_ = report;
    if (importer_) importer_->ErrorReport = report;
}

void ChartLoadingEngineSet::StopChartJobs()
{
    // The main thread waits for the job from here on: the job no longer waits for it.
    mainThreadSteps_.Close();
    if (jobs_) jobs_->StopAndJoin();
}

}  // namespace korvan::chartloading
