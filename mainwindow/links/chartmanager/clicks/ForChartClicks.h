#pragma once
// The main window's side of the chart clicks: the chart box's presses, moves and releases and
// the overview's presses go to the click dispatcher, and what the dispatcher needs of the window
// (tool buttons, panels, scale steps, the object inspector, the route points) comes from here.
// Bearings go to the bearing list, which also takes the chart clicks while its ReAnchor button is
// down. Where the window part a tool needs is not built, the step is named once in the trace log.
// Drawn and edited route points go into the mariner object store.

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chartmanager/ChartLights.h"
#include "chartmanager/Noticemanager.h"
#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "mainwindow/form/QueuedCall.h"

class QLabel;
class QToolButton;

namespace korvan::overlay {
class ObjectStoreWrites;
class WindowForOverlay;
class CursorPanels;
}

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;
class ChartLightsOfWindow;
class TideWindowOfWindow;

// The object store's writes with the chart tools' drawing state handed over (the point being
// drawn, the line tool's mode, the route's order); null while the store is not open.
overlay::ObjectStoreWrites* StoreWritesOfClicks(TForm1& form, const chartmanager::clicks::ChartClickState& state);

class WindowForChartClicks final : public chartmanager::clicks::MainWindowForChartClicks {
public:
    // `notices` carries out the remedy of a clicked on-screen indication; `crossPanel` is the
    // value entry the bearing tool closes.
    WindowForChartClicks(TForm1& form, const overlay::WindowForOverlay& overlayWindow, overlay::CursorPanels& cursorPanels,
                         chartmanager::NoticeActions& notices, CrossBearingPanel& crossPanel, ChartLightsOfWindow& lights);
    ~WindowForChartClicks() override;  // stops following the mouse
    WindowForChartClicks(const WindowForChartClicks&) = delete;
    WindowForChartClicks& operator=(const WindowForChartClicks&) = delete;

    // Hands the chart box's and the overview's mouse to `clicks`.
    void Attach(chartmanager::clicks::ChartClicks& clicks);

    bool StartupComplete() const override;
    int ScreenWidth() const override;
    void RegisterOperatorActivity() override;
    bool AcknowledgeFromChart() override;
    bool PanCursorShownAt(std::optional<QPoint> pointer) override;
    bool DragCursorShown() const override;
    bool PointerMarkFollows() const override;
    bool LaneEditingOffered() const override;
    void ShowNoticeHint(QPoint at) override;
    void ShowTrueBearings() override;
    bool NoticeTakesClick(QPoint at, chartmanager::clicks::MouseButton button) override;
    std::optional<QPoint> OwnShipScreen() const override;
    ce::GeoPoint OwnShipPosition() const override;
    double OwnShipSpeedKn() const override;
    chartview::MapView* MainView() override;
    int32_t ScaleStep() const override;
    void SetScaleStepValue(int32_t step) override;
    void ApplyScaleStep() override;
    void ZoomOutOneStep() override;
    void ChartMovedByOperator() override;
    void MovePointerFromChartCentre(QPoint offset) override;
    bool FollowDrawnWaypoint(QPoint waypoint, double legCourseDeg) override;
    const std::vector<chartmanager::TMapLightSector>& LightsInView() const override;
    bool LightSelectionTakesClick(QPoint at, chartmanager::clicks::MouseButton button) override;
    bool RendezvousTakesClick(QPoint at) override;
    bool DockingPointTakesClick(QPoint at) override;
    void WeatherPointGraphAt(const ce::GeoPoint& at) override;
    bool ToolDown(chartmanager::clicks::ToolButton button) const override;
    void SetToolDown(chartmanager::clicks::ToolButton button, bool down) override;
    void EnableTool(chartmanager::clicks::ToolButton button, bool enabled) override;
    int AutoButtonImage() const override;
    void ShowCrossPanel(QPoint at) override;
    void HideCrossPanel() override;
    void ClearCrossEntry() override;
    void SetBearingHints(const std::string& middle, const std::optional<std::string>& right) override;
    void HideBearingHints() override;
    bool CompactBearingPanelShown() const override;
    void SetEblSpin(int32_t tenthsOfDegree) override;
    void AddBearingToList(int kind) override;
    bool BearingListTakesClick(QPoint at, chartmanager::clicks::MouseButton button) override;
    std::optional<QPoint> RadarCursorScreen() const override;
    void ShowArrivalPanel(bool cpa) override;
    void HideArrivalPanels() override;
    void ShowRoutePanel() override;
    void HideRoutePanel() override;
    void LayoutPanels() override;
    void FocusZoomPanel() override;
    void UpdateCursorReadouts() override;
    void PaintOverlay() override;
    void RequestOverlayRedraw() override;
    std::vector<QPoint> InfoLabelPoints() const override;
    bool HoverTideStation(std::optional<QPoint> pointer) override;
    bool TideStationTakesClick(QPoint at) override;
    bool ShowPiracyIncidents(const std::vector<ce::GeoId>& keys) override;
    void ShowChartTideObject(const ce::GeoId& key) override;
    // The tide window that a click on a station opens; none before the settings stage.
    TideWindowOfWindow* tideWindow = nullptr;
    bool AskYesNo(const std::string& text) override;
    std::string AuxText(const std::string& key) const override;
    bool StopRouteMonitoring() override;
    bool RouteMonitoringActive() const override;
    bool MonitoredRouteSteered() const override;
    int AutopilotType() const override;
    bool RouteWarningWhileMonitored() const override;
    void StartRouteCheck() override;
    void FinishRouteEditing() override;
    void DropLibraryRoute() override;
    bool StoreObjectPoint(const ce::GeoPoint& at, int kind, bool failOnDuplicate) override;
    bool RewriteStoredPoint(int32_t number, const ce::GeoPoint& at, uint8_t legGeometry) override;
    void RewriteStoredLegValues(int32_t number, uint16_t turnRadius, uint16_t lane) override;
    void DeleteStoredWaypoint(int32_t number) override;
    void RouteChanged() override;
    void LineChanged() override;
    void UpdateWaypointRow(int index) override;
    void ShowWaypointInEditor(int index) override;
    void FocusPositionWindow() override;
    bool RoutePickOnChart() const override;
    bool TakePickedRoute(int32_t id, bool forward) override;
    void WarnOperator(const std::string& text, const std::string& caption) override;
    int32_t MonitorToWaypoint() const override;
    int32_t MonitorNextWaypoint() override;
    void SetMonitorNextWaypoint(int32_t waypoint) override;
    void FollowMonitorNextWaypoint(bool operatorClick) override;
    void ShiftMonitoredWaypoints(int32_t index, int32_t by) override;
    bool MonitorStartPickMode() const override;
    void MonitoredRouteRestarted(int32_t index, bool waypointHit) override;
    chartmanager::clicks::CheckRangeEnds CheckRange() const override;
    void SetCheckRange(const chartmanager::clicks::CheckRangeEnds& ends) override;
    void ShowPickReport(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at,
                        const std::string& caption) override;
    void HidePickReport() override;
    bool AioInspectorTakesClick(QPoint at, const ce::GeoPoint& position) override;
    // What a click without a tool picks (ForDefaultClicks.cpp).
    std::vector<chartmanager::clicks::TargetOnChart> TargetsOnChart() const override;
    std::vector<chartmanager::clicks::TargetTrailOnChart> TargetTrailsOnChart() const override;
    int32_t SelectedTarget() const override;
    void SelectAndShowTarget(int32_t slot) override;
    void ShowOwnShipAsTarget() override;
    bool CameraMarkerAt(QPoint at) const override;
    bool CameraMarkerHeld() const override;
    void HoldCameraMarker(bool held) override;
    void MoveCameraMarker(const ce::GeoPoint& at, QPoint pixel) override;
    int32_t CameraTarget() const override;
    void SetCameraTarget(int32_t slot) override;
    void ClearCameraTargetTexts() override;
    bool NavtexMarkersShown() const override;
    bool NavtexWindowVisible() const override;
    bool OpenNavtexMessage(int32_t ringIndex) override;
    // The calculations window's lines of position (ForLopClicks.cpp).
    bool LopPlacementTakesClick(QPoint at) override;
    bool LopPageTakesClick(QPoint at) override;
    bool LopMovingEnds() override;
    bool LopFromRadarTakesClick(QPoint at) override;
    // The curved EBL's handles (CurvedEblHandles.cpp).
    bool CurvedEblTakesClick(const ce::GeoPoint& at) override;
    bool CurvedEblFollowsPointer(const ce::GeoPoint& at) override;
    // The Manual Update window's Metrics page (ForManualUpdates.cpp).
    bool ManualUpdateTakesClick(chartmanager::clicks::MouseButton button, const ce::GeoPoint& at) override;
    bool ManualUpdateVertexFollowsPointer(const ce::GeoPoint& at) override;

private:
    // While a placement awaits its second click the awaited LOP's value follows the pointer.
    void LopPointerMoved();
    void MakeBearingHints();
    // The overview's mouse handlers: a press is an overview click (its position is not used),
    // a release is operator activity. A move over the overview does nothing.
    void MiniBoxMouseDown(Qt::MouseButton button);
    void MiniBoxMouseUp();
    // The store's writes with the tools' drawing state handed over; null while the store is not open.
    overlay::ObjectStoreWrites* StoreWrites();
    // The store write a press left for after its overlay repaint, made now.
    void FlushStoreWrite();
    std::array<QToolButton*, 2> Buttons(chartmanager::clicks::ToolButton button) const;
    // The time of an end of the check stretch: 0 unset, now for own ship or a waypoint behind
    // the ship, else the ETA there (days).
    double CheckEndTime(int32_t end) const;

    TForm1& form_;
    const overlay::WindowForOverlay& overlayWindow_;
    overlay::CursorPanels& cursorPanels_;
    chartmanager::NoticeActions& notices_;
    CrossBearingPanel& crossPanel_;
    ChartLightsOfWindow& lights_;
    chartmanager::clicks::ChartClicks* clicks_ = nullptr;
    std::vector<QPointer<QObject>> hooks_;
    QLabel* txBrgHintC_ = nullptr;
    QLabel* txBrgHintR_ = nullptr;
    // The overlay repaint a click or move asks for: made once the press has returned, one for
    // all the requests of an event.
    form::QueuedCall overlayPaint_;
    // The write: given the store's writes, or null when the store has closed meanwhile.
    std::function<void(overlay::ObjectStoreWrites*)> pendingStoreWrite_;
};

}  // namespace korvan::mainwindow
