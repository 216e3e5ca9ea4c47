#pragma once
// What the 100 ms pass needs of the main window and of the subsystems it drives: the window's
// controls and indications, the chart views with the overlay painter, the route monitoring,
// and the optional chart position link. Each is connected once by the composition root; a part
// that is not built in this program is connected as a named neutral implementation.

#include <cstdint>
#include <string_view>

namespace korvan::mainwindow::loop {

// The main window's controls and indications.
class WindowForMainTick {
public:
    virtual ~WindowForMainTick() = default;
    // Step 2: keeps the mouse pointer at least 10 pixels inside the right screen edge (not in
    // service mode).
    virtual void FenceCursor() = 0;
    // Step 3: the alert list, the alert counts and the alert text of the window.
    virtual void RefreshAlertDisplay() = 0;
    // Step 4: the tool bar in use recoloured after a colour-scheme change.
    virtual void RecolourToolbar() = 0;
    // Step 5: the chart-set list, keeping its check states.
    virtual void RefreshChartSetList() = 0;
    // Step 11: the panel layout asked for the overview panel to be fitted (OverviewResizePending);
    // true once, the request is cleared.
    virtual bool TakeOverviewResizeRequest() = 0;
    // Step 13: AutoBtn and AutoBtn2 pressed and the automatic movement run.
    virtual void StartAutomaticMovement() = 0;
    // Step 17: the position quality texts and integrity hints (rebuilt only on a change).
    virtual void UpdatePositionIndications() = 0;
    // Step 21: the depth text txDpt.
    virtual void ShowDepthText(std::string_view text) = 0;
    // Step 23: the chart cursor.
    virtual void UpdateChartCursor() = 0;
    // Step 27: the day/dusk/night selectors refilled when the mouse rests at their corner and
    // they do not hold their three entries.
    virtual void RepairDaylightSelector() = 0;
    // Step 28: RadarBtn and RadarBtn2 released and the radar overlay switched off.
    virtual void SwitchRadarOverlayOff() = 0;
    // Step 29: the standby check box ckNoAlarm ("Standby Mode").
    virtual bool StandbyChecked() const = 0;
    virtual bool StandbyEnabled() const = 0;
    virtual void SetStandbyEnabled(bool enabled) = 0;
    // Unchecks the box and runs its click handler, which leaves standby mode.
    virtual void LeaveStandby() = 0;
    // Days since standby mode began (the start time the check box handler stored).
    virtual double DaysInStandby() const = 0;
};

// The chart views with their overlay, overview and remote picture.
class ChartDisplayForMainTick {
public:
    virtual ~ChartDisplayForMainTick() = default;
    // Step 3: the finished danger check taken to the alert manager and the alert window; once
    // handed on, the danger-list refresh asks for the mariner danger look-ahead (step 19).
    virtual void HandleDangerResults() = 0;
    // Step 6: the TimeZero link's poll and keys, and the re-centring of the radar orientation.
    virtual void PollTimeZeroLink() = 0;
    // Step 7: the chart view bookkeeping after a view change, then the chart status indications.
    virtual void ChartViewChanged() = 0;
    // Steps 8 and 12: the chart repainted, the whole overlay painted, MapBox repainted; false
    // when the overlay pass drew nothing (no chart scale yet).
    virtual bool RepaintChartAndOverlay() = 0;
    // Step 9: a chart drag with live preview is in progress.
    virtual bool DragPreviewActive() const = 0;
    // Step 9: the overview view painted into its picture.
    virtual void RepaintOverview() = 0;
    // Step 10: the third view's picture made and sent to the remote view clients.
    virtual bool ThirdViewExists() const = 0;
    virtual void ProduceScreenImage() = 0;
    // Step 11: the overview panel resized.
    virtual void ResizeOverviewPanel() = 0;
    // Step 12: the alert-list selection marker cleared.
    virtual void ClearAlertListMarker() = 0;
    // Steps 16 and 24: the overlay painted without a full redraw.
    virtual void PaintOverlayPartly() = 0;
    // Step 24: the chart position link's marker on the overlay, and its mark placed.
    virtual void SetLinkMarker(bool on) = 0;
    virtual void PlaceLinkMark(double latitudeDeg, double longitudeDeg) = 0;
    // Step 25: the active lights blink (only below scale step 14 with the lights options on).
    virtual bool ActiveLightsWanted() const = 0;
    virtual void BlinkActiveLights() = 0;
};

// The own-ship work of the pass.
class OwnShipForMainTick {
public:
    virtual ~OwnShipForMainTick() = default;
    // Own latitude in degrees; 90 or more while no position is known.
    virtual double OwnLatitudeDeg() const = 0;
    // Step 19: the mariner danger look-ahead.
    virtual void MarinerDangerLookAhead() = 0;
    // Step 20: the own-ship update, about once a second.
    virtual void UpdateOwnShip() = 0;
    // Step 29: speed over ground, knots.
    virtual double SpeedOverGroundKnots() const = 0;
};

// Route monitoring and route reception.
class RoutesForMainTick {
public:
    virtual ~RoutesForMainTick() = default;
    // Step 14: the active route carries the just-imported marker.
    virtual bool ActiveRouteJustImported() const = 0;
    // Step 14: the route recomputed, the display settings applied, the monitoring started (and
    // the routing data of the primary route loaded when it has not been).
    virtual void StartRouteMonitoring() = 0;
    // Step 20: one route monitoring pass in the display update, right after the own-ship update.
    virtual void UpdateRouteMonitor() = 0;
    // Step 15: a received route waits for activation (its index is not -1).
    virtual bool ReceivedRoutePending() const = 0;
    // Route monitoring runs already: a waiting received route is then forgotten.
    virtual bool RouteMonitoringRuns() const = 0;
    virtual bool ActivateButtonEnabled() const = 0;
    virtual void ForgetReceivedRoute() = 0;
    virtual void ActivateReceivedRoute() = 0;
};

// The optional chart position link library.
class ChartPositionLinkForTick {
public:
    virtual ~ChartPositionLinkForTick() = default;
    virtual bool Loaded() const = 0;
    virtual bool Active() const = 0;
    // The link's mark, 1/600000 degree.
    virtual void Mark(int32_t& latitude, int32_t& longitude) const = 0;
};

struct MainTickNeeds {
    WindowForMainTick* window = nullptr;
    ChartDisplayForMainTick* chart = nullptr;
    OwnShipForMainTick* ownShip = nullptr;
    RoutesForMainTick* routes = nullptr;
    ChartPositionLinkForTick* positionLink = nullptr;
};

}  // namespace korvan::mainwindow::loop
