#pragma once
// What the chart object inspector and the chart engine update panel windows need of the main
// window. Not built yet, and so answered as a window without them: the manual-update window
// (no height), the legend window (never shown, traced once when asked for), the anti-grounding
// alerts window (never visible) and the chart loading monitor's pending-update notices.

#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"

namespace korvan::mainwindow {

class TForm1;

// Where update orders go when the chart engine names no address.
inline constexpr char kDefaultUpdateOrderAddress[] = "chart-updates@localhost";

class WindowForChartWindows final : public chartmanager::MainWindowForInspector,
                                    public chartmanager::MainWindowForChartUpdate {
public:
    explicit WindowForChartWindows(TForm1& form) : form_(form) {}

    // Both windows
    chartview::MapView* MainView() override;
    int MainWindowHeight() const override;
    // chartmanager::MainWindowForInspector
    ce::GeoPoint PickPosition() const override;
    bool AlertObjectShown() const override;
    bool ProgramExiting() const override;
    void RequestOverlayRedraw() override;
    void RegisterOperatorActivity() override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    void MainFormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    int ManualUpdateWindowHeight() const override { return 0; }
    void LayoutPanels() override;
    bool LegendVisible() const override { return false; }
    bool LegendOpenedFromInspector() const override { return false; }
    void ShowLegendFromInspector() override;
    void RefreshLegend() override;
    void HideLegend() override {}
    bool AlarmDlgVisible() const override { return false; }
    void ShowAlarmResultAgain() override {}
    // chartmanager::MainWindowForChartUpdate
    chartmanager::MapManager* ChartManager() override;
    QRect MapPanelRect() const override;
    void ClearPendingUpdateNotice() override;
    void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void RequestChartRefresh() override;
    int32_t AskUpdateQuestion(const std::string& text) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
