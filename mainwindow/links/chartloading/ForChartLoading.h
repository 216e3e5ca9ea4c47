#pragma once
// The chart loading window in the running program: made hidden by the chart loading set-up at
// start-up, after the import engines, docked at the bottom of the main window's chart area, and
// connected as the chart jobs' window. Its link with the chart synchronisation service sends
// the link's events to the main window; while no service says hello, loads go ahead at once.
// The update monitor looks at the folders charts were last loaded from with the program's
// import manager, the main chart view's AIO data sets and a chart engine set-up of its own; it
// follows the colour scheme.

#include <QPointer>

#include <string>

#include "chartloading/certificates/CertificatePageNeeds.h"
#include "chartloading/monitor/UpdateMonitor.h"
#include "chartloading/sync/SyncManager.h"
#include "chartloading/window/ChartLoadingNeeds.h"
#include "chartloading/window/SetupOfMedium.h"
#include "chartloading/window/TCIMainWin.h"
#include "mainwindow/links/chartimport/ForChartImport.h"

namespace korvan::mainwindow {

class TForm1;
}  // namespace korvan::mainwindow

namespace korvan::chartloading {
class CertificatesPage;
}  // namespace korvan::chartloading

namespace korvan::mainwindow {

// The window's links to the main window, to the chart engine database set-up (the program's
// SetupManager) and, for its certificate page, to the window itself.
class ChartLoadingOfProgram final : public chartloading::MainWindowForChartLoading,
                                    public chartloading::WindowForCertificatePage {
public:
    // The link's events go to the main window.
    ChartLoadingOfProgram(TForm1& form, ChartImportOfProgram& chartImport);
    // A running job is stopped first; then the window goes.
    ~ChartLoadingOfProgram() override;

    // The import engines made and started, then the window made hidden with their start-up.
    void InitializeChartLoading();
    chartloading::TCIMainWin* Window() { return window_; }
    chartloading::UpdateMonitor& Monitor() { return monitor_; }
    chartloading::sync::SyncManager& Sync() { return sync_; }

    QWidget& DockingWindow() override;
    int ChartAreaLeft() override;
    void HideChartWindows() override;
    void HideUpdateNotice() override;
    bool DetachChartDatabase(const std::string& name) override;
    void AttachChartDatabase(const std::string& name) override;
    bool HasChartDatabase(const std::string& name) override;
    bool ShowsAio() override;
    bool InServiceMode() override;
    void ExecuteFunctionKeyCommand(int functionKey) override;

    void SetWindowSize(int width, int height) override;

private:
    TForm1& form_;
    ChartImportOfProgram& chartImport_;
    chartloading::sync::SyncManager sync_;
    chartloading::MonitorInputs TakeMonitorInputs();
    chartloading::UpdateMonitor monitor_{[this] { return TakeMonitorInputs(); }};
    chartloading::SetupOfMedium mediumSetup_;
    QPointer<chartloading::TCIMainWin> window_;
    int colourListener_ = -1;
    chartloading::CertificatesPage* certificates_ = nullptr;  // a tab of the window
};

}  // namespace korvan::mainwindow
