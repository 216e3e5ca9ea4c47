#pragma once
// The route editor in the main program: what its route table needs of the program (route
// monitoring's progress, the clocks, track control, the chart cursor and own ship), what its
// window needs of the main window (the chart panel it docks to, the route buttons, the overlay,
// the keys' activity and monitor state), and the store writes that renumber a stored route on
// insert and delete. The editor's " Edit wayp." box starts and finishes route editing as the
// route bar's buttons do.

#include <optional>

#include "core/state/RouteRecord.h"
#include "mainwindow/ftp/ReplicationCountdowns.h"
#include "objects/routes/RouteEditorNeeds.h"
#include "objects/windows/RouteEditorWindowNeeds.h"

namespace korvan::overlay {
class ObjectStoreWrites;
}

namespace korvan::mainwindow {

class TForm1;
class WindowForChartClicks;
struct MarinerObjects;

// The centre of the main chart view's area.
ce::GeoPoint ChartViewCentre();

// The waypoint window's height in pixels while it is shown; none while it is hidden.
std::optional<int> WaypointWindowHeightOf(const TForm1& form);

// The safety field a stored route keeps of the checks it gets: the safety contour in metres, 100
// more while the non-ENC check is off.
int16_t StoredSafetyCodingOf(const TForm1& form);

class ProgramForRouteEditorOfWindow final : public objects::ProgramForRouteEditor {
public:
    explicit ProgramForRouteEditorOfWindow(TForm1& form) : form_(form) {}
    // The waypoint route monitoring steers to and its distance, while it follows the active
    // route; 0 and 0 otherwise.
    int32_t CurrentWaypoint() const override;
    double DistToCurrentWaypointNm() const override;
    int64_t StationTimeUtc() const override;
    double NowDays() const override;
    int32_t TimeZoneSteps() const override;
    // Track control is on with the autopilot type that locks routes ([Setup] tc_ap_type 4) and
    // a track-control session runs (its countdown, renewed by the autopilot's reports).
    bool TrackControlEngaged() const override;
    bool TrackControlConfigured() const override;
    int32_t MinTurnRadiusTc() const override;
    // "Warning !" with the route editor's warning text of the language in use.
    void WarnTurnRadiusBelowMinimum() override;
    // The password last typed in the object information window.
    std::string EnteredRoutePassword() const override;
    ce::GeoPoint ChartCursorPosition() const override;
    void PlaceChartCursor(const ce::GeoPoint& position) override;
    ce::GeoPoint OwnShipPosition() const override;
    bool RouteForward() const override;
    int16_t StoredSafetyCoding() const override;
    // The overlay, the ETA list and the waypoint check panel follow the route, and the route
    // export countdown starts: a minute after the change the route's LST copy is written.
    void RouteChanged() override;
    void RouteRecalculated() override;
    void RefreshSafeTideWindows() override;
    // While its graph page is open the weather window's graph time goes back and its graph
    // turns to the route; with the window open and the route tool down, the planned own-ship
    // marks and the route weather follow the recalculated routes at the forecast time shown.
    void RouteWeatherFollows(int route) override;
    void RepaintOverlay() override;
    void WaypointDeleted(int slot) override;
    // The ETA waypoint of the monitored primary route follows its stops; the overlay is
    // repainted when it moves.
    void WaypointStopChanged() override;

    // The program's route export countdown, once the user data opens with the store.
    void ConnectRouteExport(TenSecondCountdown& countdown) { routeExport_ = &countdown; }
    bool RouteExportConnected() const { return routeExport_ != nullptr; }

private:
    bool MonitoredRouteActive() const;

    TForm1& form_;
    TenSecondCountdown* routeExport_ = nullptr;
};

class MainWindowForRouteEditorOfWindow final : public objects::MainWindowForRouteEditor {
public:
    explicit MainWindowForRouteEditorOfWindow(TForm1& form) : form_(form) {}
    bool RouteEditButtonDown() const override;
    void WaypointTableButtonUp() override;
    void WaypointWindowShownOrHidden() override;
    QRect ChartPanelRect() const override;
    int WeatherGraphWindowHeight() const override;
    ce::GeoPoint ChartCentre() const override;
    void SetRouteRefreshRequest(int request) override;
    void SetTypingHoldOff(int seconds) override;
    void FinishRouteEditing() override;
    void StartRouteEditing() override;
    void RouteDisplayChanged() override;
    void ShowWaypointInformation(int waypoint, int infoNumber) override;
    void HideObjectInformation() override;
    void SetKeypadEntryMode(int mode) override;
    void RegisterOperatorActivity() override;
    void PointerOverWaypointTable() override;
    bool RestoreMonitorInput() override;
    void ExecuteFunctionKeyCommand(int functionKey) override;
    void BringIntoView(const ce::GeoPoint& position, bool movePointer) override;
    int DraggedWaypoint() const override;

private:
    TForm1& form_;
};

// The route editor's inserts and deletes go through the main window's store writes for a stored
// route (the chart tools' renumbering with texts and index lines); a route only in memory moves
// its slots alone. A position typed into the rubber-band row is stored as the chart's drawing
// tool stores a clicked one.
class StoreWritesForRouteEditorOfWindow final : public objects::StoreWritesForRouteEditor {
public:
    StoreWritesForRouteEditorOfWindow(TForm1& form, MarinerObjects& objects, WindowForChartClicks& clicks)
        : form_(form), objects_(objects), clicks_(clicks) {}
    void InsertWaypoint(int slot, const ce::GeoPoint& position) override;
    void DeleteWaypoint(int slot) override;
    bool StoreRoutePoint(const ce::GeoPoint& position) override;

private:
    // The store writes for the active route, with the tools' drawing state; none for a route
    // that is not stored or while the store is closed.
    overlay::ObjectStoreWrites* StoredRouteWrites();
    // The waypoints' store numbers follow their new slots.
    void Renumber(core::R_typ& route) const;

    TForm1& form_;
    MarinerObjects& objects_;
    WindowForChartClicks& clicks_;
};

}  // namespace korvan::mainwindow
