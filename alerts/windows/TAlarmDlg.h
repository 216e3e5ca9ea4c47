#pragma once
// "Antigrounding alerts": the results of the anti-grounding check of route 1 or route 2, or of
// the own-ship danger check, listed, coloured and limited, with the danger marks of the listed
// route's waypoints; picking a result shows it in the chart and the object inspector, and the
// route walk steps the chart leg by leg while the list follows.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alerts/windows/AntiGroundingResults.h"
#include "core/state/RouteRecord.h"
#include "platform/vcl/StringGrid.h"

class QPushButton;

namespace korvan::alerts {

// What the anti-grounding window needs of the main window, its main chart view and the windows
// beside it.
class MainWindowForAntiGrounding {
public:
    virtual ~MainWindowForAntiGrounding() = default;
    virtual bool MainViewExists() const = 0;
    // Exchanges the lists with the main chart view's newest route-check lists; false when the
    // view cannot give them.
    virtual bool TakeRouteCheckResults(chartview::DangerList& dangers, chartview::DangerList& others) = 0;
    // The record's object matches the route highlight flags.
    virtual bool IsDangerResultShown(const chartview::TDangerObject& record, int32_t flags) const = 0;
    virtual int32_t RouteHighlightFlags() const = 0;
    // Switches the route highlighting off because a check found too many results.
    virtual void TurnRouteHighlightOff() = 0;
    virtual void SetDangerHighlight(int32_t flags) = 0;
    virtual void SetDangerHighlightOptions(bool routeResults, bool ownShipDangers) = 0;
    // Brackets several changes of the main chart view so that it redraws once, at the end.
    virtual void BeginViewUpdate() = 0;
    virtual void EndViewUpdate() = 0;
    virtual void ShowMessagePanel(const std::string& line1, const std::string& line2) = 0;
    virtual bool TurnMarkAtLegIndex() const = 0;
    virtual bool RadarOverlayOn() const = 0;
    virtual bool CourseDeviationPanelVisible() const = 0;
    virtual int MainWindowHeight() const = 0;
    virtual std::optional<int> WaypointWindowHeight() const = 0;
    virtual bool AlertListVisible() const = 0;
    virtual void HideAlertList() = 0;
    virtual void HideLegendAndForgetChartQuery() = 0;
    virtual void LayoutPanels() = 0;
    virtual void UpdateHighlightStatus() = 0;
    virtual void ReleaseAlertAndRouteDangerButtons() = 0;
    virtual void RequestOverlayRepaint() = 0;
    virtual void RegisterOperatorActivity() = 0;
    virtual std::string LanguageText(const char* section, const char* key, const std::string& fallback) const = 0;
    // Picking a result: the inspector shows a caution object, a danger closes it; the chart
    // highlights the object (with `centre`, centred where the checked leg meets it).
    virtual void ShowResultObject(const ShownResult& result, bool centre, const std::string& inspectorCaption) = 0;
    virtual void ClearResultHighlight() = 0;
    // The chart stops following own ship: the automatic chart movement button is released (and
    // its handler run) when it is down.
    virtual void StopFollowingOwnShip() = 0;
    // Zooms (fit) or centres the chart on the box of two waypoints and snaps the scale to a
    // fixed step; false when the view could not.
    virtual bool ShowRouteSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, bool fit) = 0;
    // The waypoint table, when shown, makes the row of leg `leg` (0-based) current and scrolls it
    // near the top; nothing when it has no such row.
    virtual void FollowLegInWaypointTable(int32_t leg) = 0;
    // The S-63 manager and its outdated-cell list (a newer edition exists).
    virtual bool S63ManagerExists() const = 0;
    virtual bool IsCellOutdated(const std::string& database, const std::string& cell) const = 0;
    virtual std::string ClassName(int32_t classCode) const = 0;
    // The main chart view's centre; none without a view.
    virtual std::optional<ce::GeoPoint> ChartCentre() const = 0;
};

class TAlarmDlg : public QWidget {
public:
    TAlarmDlg(MainWindowForAntiGrounding& window, QWidget* parent = nullptr);

    void FormShow();
    void FormHide();
    // At the bottom of the main window, less the route editor's height while that is shown.
    void PlaceAboveWaypointWindow();
    void BuildResults(bool take, const ce::GeoId* selected = nullptr, std::optional<bool> selectedTurn = std::nullopt,
                      std::optional<int32_t> selectedLeg = std::nullopt, bool* found = nullptr);
    void FillGrid(const ce::GeoId* selected, bool* found, std::optional<bool> selectedTurn, std::optional<int32_t> selectedLeg);
    void WidenDepthColumn();  // after a fill: the widest depth text shown whole
    void ApplySchemeColours();  // the grid in the colour scheme's colours, repainted
    void SetDangerObjects(chartview::DangerList& list1, chartview::DangerList& list2);
    void RefreshResults();
    void SwapRouteResults();
    bool HasOutdatedResultCharts() const;
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    // Result navigation.
    void ShowResult(int row, bool centre);
    void GoToLeg(const core::WP_typ& a, const core::WP_typ& b, bool fit, bool follow);
    void SyncSelectionToLeg();
    void GridMouseDown(Qt::MouseButton button, int x, int y);
    void GridDblClick();
    void GridKeyUp(int key);
    void GridMouseWheelDown();
    void GridMouseWheelUp();
    void ButtonFirstLegMouseDown(Qt::MouseButton button);
    void ButtonPrevLegMouseDown(Qt::MouseButton button);
    void ButtonCurrentLegMouseDown(Qt::MouseButton button);
    void ButtonNextLegMouseDown(Qt::MouseButton button);
    void ButtonLastLegMouseDown(Qt::MouseButton button);

    vcl::StringGrid* Grid;
    QWidget* PanelRouteWalk;
    QPushButton *ButtonFirstLeg, *ButtonPrevLeg, *ButtonCurrentLeg, *ButtonNextLeg, *ButtonLastLeg;

    chartview::DangerList route1Dangers, route1Others, route2Dangers, route2Others, ownShipList1, ownShipList2;
    std::vector<ShownResult> shownResults;
    int32_t mode = 0;
    int32_t route1ResultCount = 0, route2ResultCount = 0;
    int32_t lastClickedRow = -1;
    int32_t currentLeg = -1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The grid's double clicks, key releases and wheel steps, and right presses on the walk buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    core::R_typ& ListedRoute() const;
    int RowTag(int row) const;  // position in shownResults of a row, -1 none
    void FollowShownLeg();      // routes: currentLeg from the current row's result

    MainWindowForAntiGrounding& window_;
};

}  // namespace korvan::alerts
