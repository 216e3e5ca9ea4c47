/*
 * Plays the window for the click dispatcher: questions are answered from public fields a test sets
 * beforehand, and requests land in lists the test reads afterwards. The chart view and the
 * ChartClicks object are plain pointers the test has to connect; without them the scale and route
 * writes are merely recorded. Several requests also change the state behind later answers, such as
 * the buttons that are down, the scale step, the monitored waypoints and the camera marker. Route
 * writes go into the record WorkedRoute() returns, so following clicks in a drawing meet the
 * points stored before.
 */
#pragma once
// The main window's side of the chart clicks, recorded: tool buttons as flags, the chart view of
// a test harness, and every action the dispatcher asks for as a named call.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chartmanager/ChartLights.h"
#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks::test {

class FakeWindowForClicks : public MainWindowForChartClicks {
public:
    bool StartupComplete() const override { return startupComplete; }
    int ScreenWidth() const override { return 1280; }
    void RegisterOperatorActivity() override { ++activity; }
    bool AcknowledgeFromChart() override
    {
        // Recorded whether or not the click is then used up, so a test can tell "asked and
        // declined" from "not asked".
        Called("acknowledge");
        return acknowledgeActs;
    }
    bool PanCursorShownAt(std::optional<QPoint>) override { return panCursor; }
    bool DragCursorShown() const override { return false; }
    bool pointerMarkFollows = false;
    bool PointerMarkFollows() const override { return pointerMarkFollows; }
    bool LaneEditingOffered() const override { return lanesOffered; }
    bool RouteWarningWhileMonitored() const override { return routeWarningMonitored; }
    bool routeWarningMonitored = false;
    void ShowNoticeHint(QPoint) override {}
    void ShowTrueBearings() override { Called("true bearings"); }
    bool NoticeTakesClick(QPoint, MouseButton) override { return false; }
    std::optional<QPoint> OwnShipScreen() const override { return ownShipScreen; }
    ce::GeoPoint OwnShipPosition() const override { return ownShip; }
    double OwnShipSpeedKn() const override { return 5.0; }
    chartview::MapView* MainView() override { return view; }
    int32_t ScaleStep() const override { return step; }
    // Stores the number alone; the view keeps its scale until ApplyScaleStep is called.
    void SetScaleStepValue(int32_t s) override { step = s; }
    void ApplyScaleStep() override
    {
        Called("apply scale step");
        // The step is used as an index into FixedScales without a range check, so a test must keep
        // it inside that table.
        if (view) view->SetScale(FixedScales[size_t(step)], 0);
    }
    void ZoomOutOneStep() override { Called("zoom out button"); }
    void ChartMovedByOperator() override { Called("chart moved"); }
    void MovePointerFromChartCentre(QPoint offset) override { pointerOffsets.push_back(offset); }
    std::vector<QPoint> pointerOffsets;  // where the pointer was moved, from the chart's centre
    bool FollowDrawnWaypoint(QPoint waypoint, double legCourseDeg) override
    {
        // The request is kept with its course, and the answer is false whatever was asked.
        followed.push_back({waypoint, legCourseDeg});
        return false;
    }
    std::vector<std::pair<QPoint, double>> followed;  // the drawn waypoints the chart was asked to follow
    const std::vector<TMapLightSector>& LightsInView() const override { return lights; }
    bool LightSelectionTakesClick(QPoint, MouseButton) override
    {
        Called("light selection");
        return lightTakes;
    }
    bool RendezvousTakesClick(QPoint) override { return false; }
    bool DockingPointTakesClick(QPoint) override
    {
        Called("docking point click");
        return dockingTakes;
    }
    void WeatherPointGraphAt(const ce::GeoPoint&) override { Called("weather point graph"); }
    bool ToolDown(ToolButton b) const override { return std::find(down.begin(), down.end(), b) != down.end(); }
    void SetToolDown(ToolButton b, bool on) override
    {
        // Erasing before adding keeps a button in the list at most once, so pressing it twice and
        // releasing it once leaves it up. It also clears repeats a test pushed into the list
        // directly.
        std::erase(down, b);
        if (on) down.push_back(b);
    }
    void EnableTool(ToolButton, bool) override {}
    int AutoButtonImage() const override { return autoImage; }
    void ShowCrossPanel(QPoint) override {}
    void HideCrossPanel() override {}
    void ClearCrossEntry() override {}
    void SetBearingHints(const std::string& m, const std::optional<std::string>& r) override
    {
        // Both hints go into one string so a single comparison checks them: "090|270" when both
        // are given, "090|(kept)" when the second is absent. An empty string means they were
        // hidden or not set yet.
        hints = m + "|" + (r ? *r : "(kept)");
    }
    void HideBearingHints() override { hints.clear(); }
    bool CompactBearingPanelShown() const override { return compactPanel; }
    void SetEblSpin(int32_t tenths) override { eblSpin = tenths; }
    void AddBearingToList(int kind) override { Called("bearing " + std::to_string(kind)); }
    bool LopPlacementTakesClick(QPoint) override { return false; }
    bool LopPageTakesClick(QPoint) override { return false; }
    bool LopMovingEnds() override { return false; }
    bool LopFromRadarTakesClick(QPoint) override
    {
        // Logged just when the click is taken, unlike the light selection and docking point calls,
        // which are logged at each asking.
        if (lopFromRadar) Called("line of position from the radar cursor");
        return lopFromRadar;
    }
    bool lopFromRadar = false;
    bool BearingListTakesClick(QPoint, MouseButton) override { return false; }
    std::optional<QPoint> RadarCursorScreen() const override { return radarCursorScreen; }
    void ShowArrivalPanel(bool) override {}
    void HideArrivalPanels() override {}
    void ShowRoutePanel() override {}
    void HideRoutePanel() override {}
    void LayoutPanels() override {}
    void FocusZoomPanel() override {}
    void UpdateCursorReadouts() override {}
    void PaintOverlay() override { ++overlayPaints; }
    int overlayPaints = 0;
    void RequestOverlayRedraw() override {}
    std::vector<QPoint> InfoLabelPoints() const override { return labelPoints; }
    bool HoverTideStation(std::optional<QPoint> pointer) override
    {
        // Overwritten at each asking, also with no pointer, so an empty value can mean either that
        // the pointer was absent or that no hover test ran.
        tideHoverAskedAt = pointer;
        // Needs the exact pixel; a pointer one pixel beside the station misses. Without a pointer
        // or a station the answer is false.
        return pointer && tideStationAt && *tideStationAt == *pointer;
    }
    bool TideStationTakesClick(QPoint at) override
    {
        tideClickAt = at;
        return tideStationAt && *tideStationAt == at;
    }
    bool ShowPiracyIncidents(const std::vector<ce::GeoId>& keys) override
    {
        piracyKeys = keys;
        return true;
    }
    void ShowChartTideObject(const ce::GeoId& key) override { chartTideObjects.push_back(key); }
    std::vector<ce::GeoId> piracyKeys;  // the keys of the last piracy click
    std::vector<ce::GeoId> chartTideObjects;
    std::optional<QPoint> tideClickAt;
    std::vector<QPoint> labelPoints;
    std::vector<int> updatedRows;  // the route editor rows refreshed, in order
    std::optional<QPoint> tideStationAt;    // a tide station's symbol there
    std::optional<QPoint> tideHoverAskedAt; // the pointer the last hover test passed
    bool AskYesNo(const std::string&) override
    {
        // The question's text is not kept, so a test sees that one was asked and steers the
        // outcome through answerYes.
        Called("question");
        return answerYes;
    }
    std::string AuxText(const std::string&) const override { return {}; }
    bool StopRouteMonitoring() override { return true; }
    bool RouteMonitoringActive() const override { return monitoring; }
    // Takes both flags: setting trackControl alone, with monitoring off, still answers false.
    bool MonitoredRouteSteered() const override { return monitoring && trackControl; }
    int AutopilotType() const override { return autopilotType; }
    void StartRouteCheck() override { Called("route check"); }
    void FinishRouteEditing() override
    {
        Called("finish route");
        // Drops the state to idle but leaves the waypoints and the count in place, so a test can
        // still examine the finished route.
        WorkedRoute().state = kRouteIdle;
    }
    // The contract of the store write: the route record takes the point at the drawing's number.
    bool StoreObjectPoint(const ce::GeoPoint& at, int kind, bool) override
    {
        stored.push_back(at);
        // Other kinds of point, and any point while clicks is not connected, end up in the stored
        // list alone.
        if (kind == kStoreRoutePoint && clicks) {
            core::R_typ& route = WorkedRoute();
            // The drawing counts its points from 1: index 3 fills slot 2 and makes the count 3. It
            // must be at least 1 by the time a route point is stored, or the write would fall
            // before the array.
            const int n = clicks->State.DrawPointIndex;
            route.waypoints[n - 1].lon = at.lon;
            route.waypoints[n - 1].lat = at.lat;
            // The pixel comes from the dispatcher's cursor point, not from the position passed in,
            // so that cursor has to be up to date before the store is called.
            route.waypoints[n - 1].screenX = clicks->State.CursorPoint.x();
            route.waypoints[n - 1].screenY = clicks->State.CursorPoint.y();
            // Set, not incremented: storing the same number again replaces the point, and a lower
            // number shortens the route.
            route.count = n;
        }
        return true;
    }
    bool RewriteStoredPoint(int32_t number, const ce::GeoPoint&, uint8_t) override
    {
        rewritten.push_back(number);
        return true;
    }
    void RewriteStoredLegValues(int32_t number, uint16_t turn, uint16_t lane) override
    {
        // Both lists grow by one entry in each call, so entries at the same position belong to the
        // same rewrite.
        rewrittenTurns.push_back({number, turn});
        rewrittenLanes.push_back({number, lane});
    }
    void DeleteStoredWaypoint(int32_t number) override
    {
        core::R_typ& route = WorkedRoute();
        // The number counts from 1. With four waypoints and number 2, slots 2 and 3 move to 1 and
        // 2 and the count becomes 3; deleting the last one moves nothing. A forward move suits
        // this overlap because the target lies before the source.
        std::move(route.waypoints + number, route.waypoints + route.count, route.waypoints + number - 1);
        --route.count;
        deleted.push_back(number);
    }
    void RouteChanged() override {}
    void LineChanged() override { Called("line changed"); }
    void UpdateWaypointRow(int index) override { updatedRows.push_back(index); }
    void ShowWaypointInEditor(int index) override { editorRows.push_back(index); }
    void FocusPositionWindow() override { Called("focus position window"); }
    std::vector<int> editorRows;  // the route editor's rows put current, in order
    void DropLibraryRoute() override { Called("drop library route"); }
    bool RoutePickOnChart() const override { return pickOnChart; }
    bool TakePickedRoute(int32_t id, bool forward) override
    {
        taken.push_back({id, forward});
        return true;
    }
    // Joined as caption, colon, blank, text, so an expected warning has to be written with its
    // caption.
    void WarnOperator(const std::string& text, const std::string& caption) override { warnings.push_back(caption + ": " + text); }
    int32_t MonitorToWaypoint() const override { return monitorTo; }
    int32_t MonitorNextWaypoint() override { return monitorNext; }
    void SetMonitorNextWaypoint(int32_t waypoint) override { monitorNext = waypoint; }
    void FollowMonitorNextWaypoint(bool) override {}
    void ShiftMonitoredWaypoints(int32_t index, int32_t by) override
    {
        // Keeps the monitored numbers on the same waypoints when others are put in or taken out
        // before them. With index 2 and by 1, a value of 3 becomes 4 while 1 stays. The two are
        // compared separately, and a next waypoint of -1 is left alone for any index from 0 up.
        if (monitorTo >= index) monitorTo += by;
        if (monitorNext >= index) monitorNext += by;
    }
    bool MonitorStartPickMode() const override { return startPick; }
    void MonitoredRouteRestarted(int32_t, bool) override { Called("monitored route restarted"); }
    CheckRangeEnds CheckRange() const override { return checkRange; }
    void SetCheckRange(const CheckRangeEnds& ends) override { checkRange = ends; }
    void ShowPickReport(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at, const std::string& c) override
    {
        // Holds the last report; a new one replaces it. HidePickReport logs its call but does not
        // empty these fields.
        picked = objects;
        pickedAt = at;
        caption = c;
    }
    void HidePickReport() override { Called("hide pick report"); }
    bool AioInspectorTakesClick(QPoint, const ce::GeoPoint&) override
    {
        Called("aio inspector asked");
        return aioNoticeUnderClick;
    }
    std::vector<TargetOnChart> TargetsOnChart() const override { return targets; }
    std::vector<TargetTrailOnChart> TargetTrailsOnChart() const override { return trails; }
    std::vector<TargetTrailOnChart> trails;
    int32_t SelectedTarget() const override { return selectedTarget; }
    void SelectAndShowTarget(int32_t slot) override
    {
        selectedTarget = slot;
        Called("show target " + std::to_string(slot));
    }
    void ShowOwnShipAsTarget() override { Called("show own ship"); }
    // The marker can be hit just while the camera is on. Its starting place at (-100, -100) lies
    // outside the chart, so a test has to put it somewhere first.
    bool CameraMarkerAt(QPoint at) const override { return cameraOn && WithinObjectHit(cameraMarker, at); }
    bool CameraMarkerHeld() const override { return cameraMarkerHeld; }
    void HoldCameraMarker(bool held) override
    {
        cameraMarkerHeld = held;
        Called(held ? "camera marker held" : "camera marker dropped");
    }
    // Takes the pixel and ignores the geographic position, so the next CameraMarkerAt already
    // tests the new place.
    void MoveCameraMarker(const ce::GeoPoint&, QPoint pixel) override { cameraMarker = pixel; }
    int32_t CameraTarget() const override { return cameraTarget; }
    void SetCameraTarget(int32_t slot) override
    {
        cameraTarget = slot;
        Called("camera target " + std::to_string(slot));
    }
    void ClearCameraTargetTexts() override { Called("camera texts cleared"); }
    bool cameraOn = false;
    QPoint cameraMarker{-100, -100};
    bool cameraMarkerHeld = false;
    int32_t cameraTarget = -1;
    bool NavtexMarkersShown() const override { return navtexMarkers; }
    bool NavtexWindowVisible() const override { return navtexWindow; }
    bool OpenNavtexMessage(int32_t ringIndex) override
    {
        Called("open navtex " + std::to_string(ringIndex));
        return true;
    }
    bool CurvedEblTakesClick(const ce::GeoPoint&) override
    {
        Called("curved EBL click");
        return curvedEblTakes;
    }
    bool CurvedEblFollowsPointer(const ce::GeoPoint&) override { return curvedEblDrag; }
    bool ManualUpdateTakesClick(MouseButton button, const ce::GeoPoint&) override
    {
        // Any button other than the right one is logged as the plain click.
        Called(button == MouseButton::Right ? "manual update right click" : "manual update click");
        return manualUpdateTakes;
    }
    bool ManualUpdateVertexFollowsPointer(const ce::GeoPoint&) override { return manualUpdateVertexPicked; }

    bool Was(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    bool manualUpdateTakes = false;
    bool dockingTakes = false;
    bool lightTakes = false;
    bool manualUpdateVertexPicked = false;
    bool aioNoticeUnderClick = false;
    bool startupComplete = true;
    bool acknowledgeActs = false;
    bool panCursor = false;
    bool compactPanel = false;
    bool answerYes = true;
    int activity = 0;
    // An index into FixedScales, so a test that checks zooming should start its view at the same
    // entry.
    int32_t step = 5;
    int autoImage = 0;
    int32_t eblSpin = -1;
    std::optional<QPoint> ownShipScreen;
    bool lanesOffered = true;
    bool trackControl = false;
    int autopilotType = 3;
    std::optional<QPoint> radarCursorScreen;
    ce::GeoPoint ownShip{};
    // Not owned: the view must outlive its use here. While it is null, ApplyScaleStep logs the
    // call and changes nothing.
    chartview::MapView* view = nullptr;
    // Connected after construction because ChartClicks itself is built with a reference to this
    // window. StoreObjectPoint reads the drawing's point number and cursor through it.
    ChartClicks* clicks = nullptr;
    std::vector<TMapLightSector> lights;
    std::vector<ToolButton> down;
    std::string hints, caption;
    std::vector<std::string> calls;
    std::vector<ce::GeoPoint> stored;
    std::vector<int32_t> rewritten, deleted;
    std::vector<std::pair<int32_t, uint16_t>> rewrittenTurns;
    std::vector<std::pair<int32_t, uint16_t>> rewrittenLanes;
    std::vector<chartview::goGUID> picked;
    ce::GeoPoint pickedAt{};
    bool monitoring = false;
    bool pickOnChart = true;
    std::vector<std::pair<int32_t, bool>> taken;
    std::vector<std::string> warnings;
    int32_t monitorTo = 0, monitorNext = -1;
    bool startPick = false;
    CheckRangeEnds checkRange{};
    std::vector<TargetOnChart> targets;
    int32_t selectedTarget = -1;
    bool navtexMarkers = false, navtexWindow = false;
    bool curvedEblTakes = false, curvedEblDrag = false;

private:
    void Called(const std::string& call) { calls.push_back(call); }
};

}  // namespace korvan::chartmanager::clicks::test
