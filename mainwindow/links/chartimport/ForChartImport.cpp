#include "mainwindow/links/chartimport/ForChartImport.h"

#include <sstream>

#include "core/startup/Splash.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

ChartImportOfProgram::ChartImportOfProgram() = default;

ChartImportOfProgram::~ChartImportOfProgram()
{
    StopChartJobs();
    jobs_.reset();
    if (chartloading::TheSetupManager == setup_.get()) chartloading::TheSetupManager = nullptr;
    setup_.reset();
    if (chartimport::TheProgressData == &progress_) chartimport::TheProgressData = nullptr;
    if (chartimport::TheS57Importer == importer_.get()) chartimport::TheS57Importer = nullptr;
    importer_.reset();
    if (chartimport::TheS63Manager == manager_.get()) chartimport::TheS63Manager = nullptr;
}

void ChartImportOfProgram::InitializeChartLoading()
{
    // A first start installs the chart engine here already: the importer connects to it.
    if (const ce::HRESULT hr = ce::EngineInstall::ensureInstalled(); hr < 0)
        win::LogError("TCIMainWin::InitializeChartLoading", "the chart engine could not be installed: " + std::to_string(hr));
    manager_ = std::make_unique<chartimport::S63Manager>(win::ProgramFolder());
    chartimport::TheS63Manager = manager_.get();
    importer_ = std::make_unique<chartimport::S57Importer>();
    importer_->ErrorReport = errorReport_;
    chartimport::TheS57Importer = importer_.get();
    startup_ = chartimport::StartChartImport(*manager_, *importer_, [](const std::string& text) { core::SetSplashStatus(text); });
    std::istringstream lines(startup_.message);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) win::LogError("TCIMainWin::InitializeChartLoading", line);
    manager_->LoadS63CellStates();
    senc_.Start();
    chartimport::TheProgressData = &progress_;
    core::SetSplashStatus("Initializing CM93v3 tools...");
    setup_ = std::make_unique<chartloading::SetupManager>();
    setup_->ConnectEvents();
    chartloading::TheSetupManager = setup_.get();
    jobs_ = std::make_unique<chartimport::ChartJobRunner>(
        chartimport::ChartJobContext{manager_.get(), importer_.get(), &progress_, nullptr, nullptr});
}

void ChartImportOfProgram::ConnectChartLoadingWindow(chartimport::ChartJobWindow* window)
{
    if (jobs_) jobs_->SetWindow(window, window != nullptr ? &mainThreadSteps_ : nullptr);
}

void ChartImportOfProgram::ConnectErrorReport(chartimport::ErrorReportForImport* report)
{
    errorReport_ = report;
    if (importer_) importer_->ErrorReport = report;
}

void ChartImportOfProgram::StopChartJobs()
{
    // The main thread waits for the job from here on: the job no longer waits for it.
    mainThreadSteps_.Close();
    if (jobs_) jobs_->StopAndJoin();
}

bool ChartImportOfProgram::HasS63Cells() const
{
    return manager_ && !manager_->S63CellStates()->empty();
}

std::optional<chartmanager::S63CellRecord> ChartImportOfProgram::S63Cell(const std::string& key) const
{
    if (!manager_) return std::nullopt;
    const auto states = manager_->S63CellStates();
    const auto found = states->find(key);
    if (found == states->end()) return std::nullopt;
    return chartmanager::S63CellRecord{found->second.edition, found->second.update};
}

bool ChartImportOfProgram::IsCellOutdated(const std::string& database, const std::string& cell) const
{
    return manager_ && manager_->IsCellOutdated(database, cell);
}

}  // namespace korvan::mainwindow
