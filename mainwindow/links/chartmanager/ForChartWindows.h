#pragma once
// What the chart object inspector, the chart engine update panel, the chart legend and the INT-1
// dictionary windows need of the main window, and where the zones of confidence table stands.
// The chart object inspector stands above the Manual Update window while that shows.

#include "chartmanager/Chartlegend.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/Unitint1.h"
#include "navtools/Dlgzoc.h"

namespace korvan::mainwindow {

class TForm1;
class ChartLegendWindows;

class WindowForChartWindows final : public chartmanager::MainWindowForInspector,
                                    public chartmanager::MainWindowForChartUpdate,
                                    public chartmanager::LegendWindow,
                                    public chartmanager::Int1DicSource,
                                    public navtools::ZocDlgWindow {
public:
    // `legends` is made after this window and only used once the inspector runs.
    WindowForChartWindows(TForm1& form, ChartLegendWindows& legends) : form_(form), legends_(legends) {}

    // All windows
    chartview::MapView* MainView() override;
    QRect MainWindowRect() const override;  // screen coordinates, frame included
    int MainWindowHeight() const override;
    // chartmanager::MainWindowForInspector
    ce::GeoPoint PickPosition() const override;
    bool AlertObjectShown() const override;
    bool ProgramExiting() const override;
    void RequestOverlayRedraw() override;
    void RegisterOperatorActivity() override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    void MainFormKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    int ManualUpdateWindowHeight() const override;
    void LayoutPanels() override;
    bool LegendVisible() const override;
    bool LegendOpenedFromInspector() const override;
    void PlaceLegend() override;
    void ShowLegendFromInspector() override;
    void RefreshLegend() override;
    void HideLegend() override;
    bool AlarmDlgVisible() const override;
    // The anti-grounding alerts window shows its current result again (at least its first row).
    void ShowAlarmResultAgain() override;
    // chartmanager::MainWindowForChartUpdate
    chartmanager::MapManager* ChartManager() override;
    QRect MapPanelRect() const override;
    void ClearPendingUpdateNotice() override;
    void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) override;
    void ShowMessage(const std::string& caption, const std::string& text, bool warning) override;
    void RequestChartRefresh() override;
    int32_t AskUpdateQuestion(const std::string& text) override;
    // chartmanager::LegendWindow
    bool FollowsOwnShip() const override;
    ce::GeoPoint OwnShipGeoPoint() const override;
    void ReleaseLegendButton() override;
    void RequestChartRedraw() override;
    bool VideoInputShown() const override { return ExternalVideoShown(); }
    void ShowZoneOfConfidence() override;
    // chartmanager::Int1DicSource
    bool GetAcronyms(std::vector<chartmanager::TMapAcronym>& list) override;
    int MapPanelWidth() const override;
    int LegendBottomPx() const override;
    // navtools::ZocDlgWindow
    int SideToolBarWidth() const override;
    int MainPanelWidth() const override;
    int LegendWidth() const override;

private:
    TForm1& form_;
    ChartLegendWindows& legends_;
};

}  // namespace korvan::mainwindow
