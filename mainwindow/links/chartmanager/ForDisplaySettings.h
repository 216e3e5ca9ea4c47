#pragma once
// What the chart display settings need of the main window: its two chart views, the settings
// the display parameters come from, the display category buttons, the chart settings panel, the
// "Auto danger display" box, the alert manager for "Refer to paper charts", the delayed
// application that a configuration change asks for, and the viewing groups window with its
// "More" button. The routes' date range comes from the route editor's table; the route
// deviation panel and the anti-grounding alerts window are read as the highlight indications
// read them.

#include "chartmanager/ChartSettingsPanel.h"
#include "chartmanager/DisplaySettingsApply.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/Mapconfig.h"

namespace korvan::mainwindow {

class TForm1;
class ChartLegendWindows;

class WindowForDisplaySettings final : public chartmanager::MainWindowForDisplaySettings,
                                       public chartmanager::WindowForChartSettings,
                                       public chartmanager::MapConfigWindows,
                                       public chartmanager::ViewGroupsDlgWindow {
public:
    // `windows` (the viewing groups window) is made after this and used once the settings apply.
    WindowForDisplaySettings(TForm1& form, ChartLegendWindows& windows) : form_(form), windows_(windows) {}

    // chartmanager::MainWindowForDisplaySettings
    chartview::MapView* MainChartView() override;
    chartview::MapView* OverviewChartView() override;
    chartmanager::DisplayInputs CurrentDisplayInputs() const override;
    void ForceSafeHazardDisplay() override;
    void ResetChartWaitCounter() override;
    chartmanager::CategoryButtonState CategoryButton() const override;
    void SetCategoryButton(const chartmanager::CategoryButtonState& state) override;
    std::string CategoryHintText() const override;
    void UpdateChartSettingsControls() override;
    void SetPaperChartAlert(bool raised) override;
    // chartmanager::WindowForChartSettings
    bool PaperChartSymbols() const override;  // btnInt1: [Dialogs] pres_mode 1
    bool RoutesTimeSpan(double& first, double& last) const override;
    void RequestMonitoredRouteCheck() override;
    // chartmanager::MapConfigWindows
    bool ViewGroupsDialogInClick() const override;
    void RefreshViewGroupsDialog() override;
    void SetViewGroupsChanged() override;
    void SetDisplayApplyCountdown(int32_t seconds) override;
    // chartmanager::ViewGroupsDlgWindow (beside the three above)
    QRect MainWindowRect() const override;
    int MainPanelLeft() const override;
    void ReleaseChartMoreButton() override;

private:
    TForm1& form_;
    ChartLegendWindows& windows_;
};

}  // namespace korvan::mainwindow
