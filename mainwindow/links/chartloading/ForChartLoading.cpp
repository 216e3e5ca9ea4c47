/*
 * Ties the chart loading window, the background monitor and the chart import engines to the main
 * form. InitializeChartLoading must run the import set-up first, because the program-wide manager,
 * importer and set-up pointers are read straight after it and handed to the window. From then on
 * the window calls back here for docking, layout and attaching databases, while TakeMonitorInputs
 * collects what the monitor compares. The destructor undoes these links in an order that keeps
 * running jobs away from a deleted window.
 */
#include "mainwindow/links/chartloading/ForChartLoading.h"

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/certificates/CertificatesPage.h"
#include "chartloading/setup/SetupManager.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {
constexpr int kChartLoadOffer = 3;  // the message panel's kind of a chart update notice
}

ChartLoadingOfProgram::ChartLoadingOfProgram(TForm1& form, ChartImportOfProgram& chartImport) : form_(form), chartImport_(chartImport)
{
    sync_.SetNotifyWindow(form.WindowHandle());
}

// Order matters: the monitor and the chart jobs are stopped while the window still exists, since
// jobs run their steps on it. Then it is disconnected and deleted; deleting null is harmless if it
// was never made.
ChartLoadingOfProgram::~ChartLoadingOfProgram()
{
    if (colourListener_ >= 0) core::RemoveColourSchemeListener(colourListener_);
    monitor_.Stop();
    chartImport_.StopChartJobs();
    chartImport_.ConnectChartLoadingWindow(nullptr);
    delete window_.data();
}

void ChartLoadingOfProgram::InitializeChartLoading()
{
    chartImport_.InitializeChartLoading();
    // The window, its certificates page and the colour listener are made once; a repeated call
    // just hands over the current engines again.
    if (!window_) {
        window_ = new chartloading::TCIMainWin({this, &sync_, &monitor_}, &form_);
        certificates_ = new chartloading::CertificatesPage(nullptr, this);
        window_->AddCertificatesPage(certificates_);
        // Palettes count from 1 and schemes from 0, so scheme 0 gives palette 1. The listener
        // below applies the same shift.
        window_->ApplyPalette(core::CurrentColours().scheme + 1);
        colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours& colours) {
            if (window_) window_->ApplyPalette(colours.scheme + 1);
        });
    }
    certificates_->SetImportManager(chartimport::TheS63Manager);
    window_->SetDatabaseSetup(chartloading::TheSetupManager != nullptr ? &mediumSetup_ : nullptr);
    chartloading::ChartLoadingEngines engines;
    engines.manager = chartimport::TheS63Manager;
    engines.importer = chartimport::TheS57Importer;
    engines.progress = &chartImport_.Progress();
    engines.jobs = chartImport_.ChartJobs();
    const sorna::NavtorS63Manager* facade = chartImport_.Senc().Facade();
    engines.toolkitAvailable = facade != nullptr && facade->m_bAvailable;
    engines.sencWorker = chartImport_.Senc().Worker();
    window_->InitializeChartLoading(engines, chartImport_.Startup());
    // Connected last, once the window has its engines.
    chartImport_.ConnectChartLoadingWindow(window_);
}

QWidget& ChartLoadingOfProgram::DockingWindow() { return form_; }

chartloading::MonitorInputs ChartLoadingOfProgram::TakeMonitorInputs()
{
    chartloading::MonitorInputs inputs;
    inputs.manager = chartimport::TheS63Manager;
    const sorna::NavtorS63Manager* facade = chartImport_.Senc().Facade();
    if (form_.MainView && facade != nullptr && facade->m_bAvailable) {
        // An empty list differs from no list: it means the toolkit is available but the view has
        // no AIO attached.
        inputs.aio.emplace();
        if (form_.MainView->aioAttached())
            for (const auto& [name, set] : form_.MainView->aioDataSets()) (*inputs.aio)[name] = {set.edition, set.update};
    }
    if (chartloading::TheSetupManager != nullptr)
        inputs.makeSetup = [] { return std::make_unique<chartloading::SetupManager>(); };
    return inputs;
}

void ChartLoadingOfProgram::SetWindowSize(int width, int height)
{
    if (window_) window_->SetWindowSize(width, height);
}

int ChartLoadingOfProgram::ChartAreaLeft() { return form_.MapPanel ? form_.MapPanel->x() : 0; }

void ChartLoadingOfProgram::HideChartWindows() { form_.HideChartWindows(0); }

void ChartLoadingOfProgram::HideUpdateNotice()
{
    // The panel is shared with other messages, so its kind is checked before hiding it.
    if (form_.IsMessagePanelShown() && form_.MessagePanelKind == kChartLoadOffer) form_.HideMessagePanel();
}

bool ChartLoadingOfProgram::DetachChartDatabase(const std::string& name) { return form_.DetachSupplementaryLayer(name); }

void ChartLoadingOfProgram::AttachChartDatabase(const std::string& name) { form_.AttachSupplementaryLayer(name); }

bool ChartLoadingOfProgram::HasChartDatabase(const std::string& name)
{
    return form_.ChartManager && form_.ChartManager->HasDatabase(name);
}

bool ChartLoadingOfProgram::ShowsAio() { return form_.MainView && form_.MainView->aioShown(); }

bool ChartLoadingOfProgram::InServiceMode() { return form_.ServiceMode; }

void ChartLoadingOfProgram::ExecuteFunctionKeyCommand(int functionKey)
{
    if (core::IniGlobals.enable_keypad <= 0) return;
    // Any key number other than 1 takes the F2 setting.
    const int command = functionKey == 1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
    form_.MainLoopWork().keyCommands.ExecuteShortcutCommand(unsigned(command));
}

}  // namespace korvan::mainwindow
