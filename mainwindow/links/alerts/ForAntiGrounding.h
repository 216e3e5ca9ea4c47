#pragma once
// The anti-grounding alerts window in the program: made hidden with the alert manager, given
// each own-ship danger check, opened by the alert list (own-ship alerts) and closed by the
// alert list button; what it needs of the main window, its main chart view, the alert list,
// the chart legend, the danger highlight dialog and the chart object inspector.

#include <memory>

#include "alerts/windows/TAlarmDlg.h"
#include "mainwindow/links/chartimport/ForChartImport.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::mainwindow {

class TForm1;
class ChartLegendWindows;
class DangerHighlightOfWindow;

class AntiGroundingForMainWindow final : public alerts::MainWindowForAntiGrounding {
public:
    AntiGroundingForMainWindow(TForm1& form, const ChartImportOfProgram& chartImport, ChartLegendWindows& legends,
                               DangerHighlightOfWindow& highlights);
    ~AntiGroundingForMainWindow() override;

    alerts::TAlarmDlg& Window() { return *dlg_; }

    bool MainViewExists() const override;
    bool TakeRouteCheckResults(chartview::DangerList& dangers, chartview::DangerList& others) override;
    bool IsDangerResultShown(const chartview::TDangerObject& record, int32_t flags) const override;
    int32_t RouteHighlightFlags() const override;
    void TurnRouteHighlightOff() override;
    void SetDangerHighlight(int32_t flags) override;
    void SetDangerHighlightOptions(bool routeResults, bool ownShipDangers) override;
    void BeginViewUpdate() override;
    void EndViewUpdate() override;
    void ShowMessagePanel(const std::string& line1, const std::string& line2) override;
    // A turn found at leg index i marks waypoint i, where the route check places its turn zones:
    // so for every route loaded from the store, imported or made by the search patterns.
    bool TurnMarkAtLegIndex() const override { return true; }
    bool RadarOverlayOn() const override;
    bool CourseDeviationPanelVisible() const override;
    int MainWindowHeight() const override;
    std::optional<int> WaypointWindowHeight() const override;
    bool AlertListVisible() const override;
    void HideAlertList() override;
    void HideLegendAndForgetChartQuery() override;
    void LayoutPanels() override;
    void UpdateHighlightStatus() override;
    void ReleaseAlertAndRouteDangerButtons() override;
    void RequestOverlayRepaint() override;
    void RegisterOperatorActivity() override;
    std::string LanguageText(const char* section, const char* key, const std::string& fallback) const override;
    void ShowResultObject(const alerts::ShownResult& result, bool centre, const std::string& inspectorCaption) override;
    void ClearResultHighlight() override;
    bool ShowRouteSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, bool fit) override;
    void FollowLegInWaypointTable(int32_t leg) override;
    // The chart import manager's list of outdated S-57 cells.
    bool S63ManagerExists() const override { return chartImport_.ManagerExists(); }
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override
    {
        return chartImport_.IsCellOutdated(database, cell);
    }
    std::string ClassName(int32_t classCode) const override;
    std::optional<ce::GeoPoint> ChartCentre() const override;
    void StopFollowingOwnShip() override;

private:
    chartview::MapView* View() const;
    // Shows the inspector at the bottom of the alert list (when visible) or of this window.
    void PlaceInspector();

    TForm1& form_;
    const ChartImportOfProgram& chartImport_;
    ChartLegendWindows& legends_;
    DangerHighlightOfWindow& highlights_;
    std::unique_ptr<alerts::TAlarmDlg> dlg_;
    int colourListener_ = -1;  // recolours the open window when the colour scheme changes
};

}  // namespace korvan::mainwindow
