#pragma once
// What the chart click dispatcher and the chart mouse handlers need of the main window: its
// start-up state, the acknowledge action, the tool buttons, the scale steps, the panels the
// bearing tool opens, the object inspector and the object store's route points. The main window
// implements it; tests pass their own.

#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chartview/MapViewTypes.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "chartmanager/clicks/CheckRange.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {
struct TMapLightSector;
}

namespace korvan::chartmanager::clicks {

// The tool buttons the dispatcher reads and sets; each stands for the button and its twin
// (RouteIndex, the route bar's index line tool, has none). Ais, Arpa1 and Arpa2 show the AIS
// targets and the targets of radar 1 and radar 2.
enum class ToolButton { Query, Bearing, Track, Symbol, Calc, Route, Auto, RouteIndex, Ais, Arpa1, Arpa2 };

// A target drawn on the main chart.
struct TargetOnChart {
    int32_t slot = -1;      // 0..1999
    int32_t id = -1;        // the target's number; radar 2's targets count from 3000
    int8_t kind = 0;        // the target table's kind: below 4 radar, 4..7 AIS, 8 seismic streamer
    QPoint screen;          // its symbol's pixel on the chart box
};

// The past positions a target's trail draws on the main chart (its newest position left out).
struct TargetTrailOnChart {
    int32_t slot = -1;            // 0..1999
    std::vector<QPoint> points;   // chart box pixels
};

// Images of AutoBtn that the right mouse button on it toggles.
inline constexpr int kAutoImageZoomOut = 34;
inline constexpr int kAutoImageRelease = 16;

// Kind codes of the object store's points of an object being drawn.
inline constexpr int kStoreRoutePoint = 2;
inline constexpr int kStoreLinePoint = 3;

class MainWindowForChartClicks {
public:
    virtual ~MainWindowForChartClicks() = default;

    // ---- Program state ----
    virtual bool StartupComplete() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual void RegisterOperatorActivity() = 0;
    // The acknowledge action of a chart click; true when it acted.
    virtual bool AcknowledgeFromChart() = 0;
    // The chart box shows one of the eight pan-arrow cursors. With the mouse pointer's point
    // (a click of the mouse), the cursor is first brought up to date for that point, so that a
    // click soon after the pointer came from an edge, a tool bar or another window is not taken
    // for a pan; a click made by a key keeps the cursor shown.
    virtual bool PanCursorShownAt(std::optional<QPoint> pointer) = 0;
    // The chart box shows the drag cursor (a point in hand) or the area-delete cursor: the
    // overlay follows every move of the pointer.
    virtual bool DragCursorShown() const = 0;
    // A window's mark follows the pointer over the chart: the bearing list's bearing being
    // re-anchored, or the docking window's anchor being moved. The overlay follows every move.
    virtual bool PointerMarkFollows() const = 0;
    // The cursor bearings shown relative to the heading switch to true bearings (a measurement
    // starts in true bearings).
    virtual void ShowTrueBearings() = 0;
    // The on-screen indication under the point becomes the chart box's hint (none elsewhere).
    virtual void ShowNoticeHint(QPoint at) = 0;
    // The on-screen notice indication takes the click; true when it consumed it.
    virtual bool NoticeTakesClick(QPoint at, MouseButton button) = 0;
    // The own-ship symbol's pixel while a position source is set and it is drawn.
    virtual std::optional<QPoint> OwnShipScreen() const = 0;
    virtual ce::GeoPoint OwnShipPosition() const = 0;
    virtual double OwnShipSpeedKn() const = 0;

    // ---- Chart ----
    virtual chartview::MapView* MainView() = 0;  // null while it does not exist
    virtual int32_t ScaleStep() const = 0;
    virtual void SetScaleStepValue(int32_t step) = 0;
    // TForm1::SetScaleStep: the main view takes the step's scale.
    virtual void ApplyScaleStep() = 0;
    virtual void ZoomOutOneStep() = 0;  // as ZoomOutBtn does
    // The own-ship-centred flag is cleared: the operator moved the chart.
    virtual void ChartMovedByOperator() = 0;
    // The chart follows a waypoint just drawn at `waypoint` (chart pixels) at the end of a leg on
    // `legCourseDeg`, by the rule that keeps own ship in view: when it has run too far from the
    // centre the view is centred anew ahead of it and the automatic movement is released. True
    // when the chart moved.
    virtual bool FollowDrawnWaypoint(QPoint waypoint, double legCourseDeg) = 0;
    // The lights the chart settings collected for the view, with their pixels.
    virtual const std::vector<TMapLightSector>& LightsInView() const = 0;
    // The light-selection click test; true when it took the click.
    virtual bool LightSelectionTakesClick(QPoint at, MouseButton button) = 0;
    // The rendezvous planner's click: it puts down the point in hand, or picks up the hovered
    // target's point under the click; true when it took the click.
    virtual bool RendezvousTakesClick(QPoint at) = 0;
    // The docking window's reference point while the window shows with its Move button down: a
    // click drops the point in hand, or picks it up when it lies within 10 px; true when it did.
    virtual bool DockingPointTakesClick(QPoint at) = 0;
    // The weather window's point graph, when the weather overlay shows it: a graph that follows
    // the cursor turns into one of a marked point, and a marked point's graph moves to `at`.
    virtual void WeatherPointGraphAt(const ce::GeoPoint& at) = 0;

    // ---- Tool buttons and panels ----
    virtual bool ToolDown(ToolButton button) const = 0;
    virtual void SetToolDown(ToolButton button, bool down) = 0;
    virtual void EnableTool(ToolButton button, bool enabled) = 0;
    virtual int AutoButtonImage() const = 0;
    // The bearing tool's value entry opened at a chart pixel (edCross cleared and focused), or
    // closed.
    virtual void ShowCrossPanel(QPoint at) = 0;
    virtual void HideCrossPanel() = 0;
    virtual void ClearCrossEntry() = 0;
    // The hints of the middle and right buttons shown; no right text keeps the one shown.
    virtual void SetBearingHints(const std::string& middle, const std::optional<std::string>& right) = 0;
    virtual void HideBearingHints() = 0;
    virtual bool CompactBearingPanelShown() const = 0;  // BrgPanelY
    virtual void SetEblSpin(int32_t tenthsOfDegree) = 0;
    // A bearing of `kind` (1 EBL/VRM 1, 2 EBL/VRM 2, 4 the radar cursor) to the bearing list.
    virtual void AddBearingToList(int kind) = 0;
    // The bearing list's re-anchoring while its ReAnchor button is down: a left click goes to it,
    // a right click lets the button go. True when it took the click.
    virtual bool BearingListTakesClick(QPoint at, MouseButton button) = 0;
    // The radar's cursor on the chart (chart pixels); none while the radar sends no cursor range.
    virtual std::optional<QPoint> RadarCursorScreen() const = 0;
    // EtaPanel or CpaPanel in front (the other hidden); both hidden.
    virtual void ShowArrivalPanel(bool cpa) = 0;
    virtual void HideArrivalPanels() = 0;
    virtual void ShowRoutePanel() = 0;
    virtual void HideRoutePanel() = 0;
    virtual void LayoutPanels() = 0;
    virtual void FocusZoomPanel() = 0;
    // The cursor read-outs again (bearing tool, route leg).
    virtual void UpdateCursorReadouts() = 0;
    virtual void PaintOverlay() = 0;
    virtual void RequestOverlayRedraw() = 0;
    // The centres of the leg labels placed on the chart image, in drawing order (chart pixels).
    virtual std::vector<QPoint> InfoLabelPoints() const = 0;
    // The tide manager's hovered stations cleared, then, for a pointer and while the tide and
    // stream stations are on the chart, the first tide station (else stream station) whose
    // symbol lies within the hover distance of it taken as hovered. True when one was taken.
    virtual bool HoverTideStation(std::optional<QPoint> pointer) = 0;
    // A click on a tide or stream station's symbol: the tide window selects that station (or
    // hides itself when it shows it already). False when no station lies there.
    virtual bool TideStationTakesClick(QPoint at) = 0;
    // The piracy information window shows the incidents of these chart object keys (found
    // within 10 pixels of a click; at least one) and is shown. False while the chart engine
    // has no piracy window (version 4.02 or lower): the click goes on.
    virtual bool ShowPiracyIncidents(const std::vector<ce::GeoId>& keys) = 0;
    // The tide or stream object of the charts with this key is shown in the chart engine's tide
    // window; nothing when no chart database in use holds it.
    virtual void ShowChartTideObject(const ce::GeoId& key) = 0;

    // ---- Questions and routes ----
    // A yes/no question captioned "???"; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The mouse pointer moves to the chart box's centre shifted by `offset` (pixels).
    virtual void MovePointerFromChartCentre(QPoint offset) = 0;
    // Entry `key` of the language file's section "AuxText"; empty when missing.
    virtual std::string AuxText(const std::string& key) const = 0;
    // TForm1::StopRouteMonitoring; false when the operator refused.
    virtual bool StopRouteMonitoring() = 0;
    virtual bool RouteMonitoringActive() const = 0;
    // Route monitoring is on and track control steers the ship along the monitored route.
    virtual bool MonitoredRouteSteered() const = 0;
    // The track-control autopilot type (tc_ap_type).
    virtual int AutopilotType() const = 0;
    // The route deviation panel `WpPanel` and the route warning panel `WpErrPanel` both show:
    // a waypoint in hand stays where it is.
    virtual bool RouteWarningWhileMonitored() const = 0;
    virtual void StartRouteCheck() = 0;
    // TForm1::RtOkExecute: the route tool's Finish.
    virtual void FinishRouteEditing() = 0;
    // The route library lets go of the route it gave the primary route (its windows hidden, its
    // current route cleared, the link emptied); nothing when the primary route is not from it.
    virtual void DropLibraryRoute() = 0;
    // TForm1::StoreObjectPoint: stores the next point of the route or line being drawn.
    virtual bool StoreObjectPoint(const ce::GeoPoint& at, int kind, bool failOnDuplicate) = 0;
    // The stored point `number` (1-based) of the active route or line: new position, leg
    // geometry; false when it is not in the store.
    virtual bool RewriteStoredPoint(int32_t number, const ce::GeoPoint& at, uint8_t legGeometry) = 0;
    // The stored point `number` of the active route takes the turn and lane values of `wp`.
    virtual void RewriteStoredLegValues(int32_t number, uint16_t turnRadius, uint16_t lane) = 0;
    // A lane's width may be dragged or cleared on the chart: the route editor's lane box is
    // ticked and the weather window is hidden.
    virtual bool LaneEditingOffered() const = 0;
    // TForm1::InsertDeleteWaypoint with delete.
    virtual void DeleteStoredWaypoint(int32_t number) = 0;
    // The route was changed: legs recomputed, the waypoint window and object list refreshed.
    virtual void RouteChanged() = 0;
    // A point of the line in hand was placed, moved or deleted: the position list follows.
    virtual void LineChanged() = 0;
    // TWpDlg::UpdateWaypointRow: the leg that leaves waypoint `index` of the route in hand is
    // measured again (to the pointer, for the point being placed) and its row in the route
    // editor follows; nothing for an index without a row.
    virtual void UpdateWaypointRow(int index) = 0;
    // The route editor, while it shows, puts its current row on waypoint `index` of the route in
    // hand.
    virtual void ShowWaypointInEditor(int index) = 0;
    // The "Enter position" window, while it shows, takes the keyboard focus, so that the point in
    // hand can be typed.
    virtual void FocusPositionWindow() = 0;

    // ---- Routes picked on the chart ----
    // A route is picked on the chart rather than from the object list: the pick-on-chart option
    // is on and the list is not offered, or neither the pick nor the add button is down.
    virtual bool RoutePickOnChart() const = 0;
    // The stored route `id` becomes the route in hand, in its stored order or reversed (its name
    // then marked so); the route buttons are released. False when it cannot be loaded.
    virtual bool TakePickedRoute(int32_t id, bool forward) = 0;
    // A warning the operator must see (exclamation icon, task-modal, topmost).
    virtual void WarnOperator(const std::string& text, const std::string& caption) = 0;

    // ---- The monitored route (while route monitoring is active) ----
    // The waypoint the ship is heading for.
    virtual int32_t MonitorToWaypoint() const = 0;
    // The monitor's next waypoint, first set to the next valid waypoint when it has none.
    virtual int32_t MonitorNextWaypoint() = 0;
    // The monitor's next waypoint chosen on the chart: the route panels and lists follow it,
    // and the tide window's safe-window page when it shows it.
    virtual void SetMonitorNextWaypoint(int32_t waypoint) = 0;
    // A click on a waypoint of the monitored route: the route editor's row (while it shows the
    // monitored route), the ETA list and, for the operator's own click, the waypoint tide panel
    // follow the monitor's next waypoint.
    virtual void FollowMonitorNextWaypoint(bool operatorClick) = 0;
    // A waypoint of the monitored route was inserted (+1) or deleted (-1) at `index`: the
    // waypoint the ship heads for and the monitor's next waypoint follow their waypoints when
    // they lay at or after it.
    virtual void ShiftMonitoredWaypoints(int32_t index, int32_t by) = 0;
    // The monitor waits for the operator to pick where the monitored route starts after own
    // ship (the join question was answered with OK).
    virtual bool MonitorStartPickMode() const = 0;
    // The monitored route was rebuilt to start at own ship from waypoint or leg `index`
    // (StartRouteAtOwnShip): the route is marked edited and the change flagged (monitoring
    // starts again on it, which ends the start-pick mode), its anti-grounding check runs, the
    // route editor goes to its mode 2 with its typed arrival row moved along, and the monitor's
    // next waypoint becomes the route's last.
    virtual void MonitoredRouteRestarted(int32_t index, bool waypointHit) = 0;
    // The ends of the stretch the check panel measures.
    virtual CheckRangeEnds CheckRange() const = 0;
    // The check panel takes new ends: shown exactly when both are set, its times from them, the
    // panels laid out again, the ETA list, the waypoint tide panel and the tide window's
    // safe-window page refreshed and the chart redrawn.
    virtual void SetCheckRange(const CheckRangeEnds& ends) = 0;

    // ---- Pick report ----
    // The chart object inspector shows the objects under a caption with the position.
    virtual void ShowPickReport(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at,
                                const std::string& caption) = 0;
    virtual void HidePickReport() = 0;
    // The overlay's inspector takes a pick report's click at the chart pixel `at` (position
    // `position`) when notices of the overlay lie under it: it lists them, hides the query
    // dialog and the chart object inspector and is shown (true). Otherwise it is hidden (false).
    virtual bool AioInspectorTakesClick(QPoint at, const ce::GeoPoint& position) = 0;

    // ---- What a click without a tool picks ----
    // The targets in use that the display filters show now, with their symbols' pixels.
    virtual std::vector<TargetOnChart> TargetsOnChart() const = 0;
    // The slot the target window shows; -1 none.
    virtual int32_t SelectedTarget() const = 0;
    // The target window shows `slot`.
    virtual void SelectAndShowTarget(int32_t slot) = 0;
    // The target window shows own ship as an AIS target.
    virtual void ShowOwnShipAsTarget() = 0;

    // ---- The camera marker: the chart point the camera control looks at ----
    // The camera control is on and its marker lies within 10 px of `at` on both axes.
    virtual bool CameraMarkerAt(QPoint at) const = 0;
    // The marker is held: it follows the pointer, and the next target click gives the camera that target.
    virtual bool CameraMarkerHeld() const = 0;
    // Picks the marker up or drops it where it lies; the camera link sends the change.
    virtual void HoldCameraMarker(bool held) = 0;
    // The held marker moves to the pointer at `at`, its pixel `pixel`.
    virtual void MoveCameraMarker(const ce::GeoPoint& at, QPoint pixel) = 0;
    // The target slot the camera follows; -1 none.
    virtual int32_t CameraTarget() const = 0;
    // The camera follows target `slot` (-1 none, which clears its companion value too); the
    // camera link sends the change.
    virtual void SetCameraTarget(int32_t slot) = 0;
    // The texts shown for the camera target are emptied.
    virtual void ClearCameraTargetTexts() = 0;
    // The targets in use whose trails the chart shows, with the trails' dots.
    virtual std::vector<TargetTrailOnChart> TargetTrailsOnChart() const = 0;
    // The NAVTEX markers are drawn on the chart (the setting and the chart's switch are on).
    virtual bool NavtexMarkersShown() const = 0;
    virtual bool NavtexWindowVisible() const = 0;
    // The NAVTEX window, shown, opens the message at `ringIndex` in its text pane; false when its
    // list does not hold the message.
    virtual bool OpenNavtexMessage(int32_t ringIndex) = 0;

    // ---- The curved EBL's handles ----
    // A click at the chart position `at`: the curved EBL, shown and not off, ends the drag of its
    // handle in hand or takes up the handle there (its end point, its final leg); true when it
    // took the click.
    virtual bool CurvedEblTakesClick(const ce::GeoPoint& at) = 0;
    // The handle in hand follows the pointer at `at`: the curved EBL panel takes the dragged
    // distance or course as the operator's own entry. True when a handle is in hand.
    virtual bool CurvedEblFollowsPointer(const ce::GeoPoint& at) = 0;

    // ---- The Manual Update window's Metrics page ----
    // A click at the chart position `at` while the window shows: its metrics editor places,
    // picks, drops, inserts or erases a vertex there; true when it took the click.
    virtual bool ManualUpdateTakesClick(MouseButton button, const ce::GeoPoint& at) = 0;
    // The vertex picked on the Metrics page follows the pointer; true when one is picked.
    virtual bool ManualUpdateVertexFollowsPointer(const ce::GeoPoint& at) = 0;

    // ---- The maritime calculations window's lines of position ----
    // A placement waits for a chart click: the click is its landmark or its second point.
    virtual bool LopPlacementTakesClick(QPoint at) = 0;
    // The window shows its LOP page with "ReAnchor" or a "Move" down: the click picks or moves a LOP.
    virtual bool LopPageTakesClick(QPoint at) = 0;
    // A right click ends picking and moving LOPs; true when they were on.
    virtual bool LopMovingEnds() = 0;
    // A middle click on the radar's EBL/VRM point with the LOP page shown adds its two LOPs.
    virtual bool LopFromRadarTakesClick(QPoint at) = 0;
};

}  // namespace korvan::chartmanager::clicks
