#pragma once
// Route monitoring in the main program: the monitor of the primary route with what it needs of
// the program (the alert manager, the main loop's requests, the sentence output's counters, the
// course deviation panel), the main loop's route steps, the values the sentence output sends,
// and the route library with the library route monitored at start-up.
//
// A library route is monitored at start-up when [RouteLib] route_lib_enabled is set, its
// route_lib_active_route names a route file of the library (a path below
// route_lib_route_folder, or a full path) and [MenuSetup] rt_activate is set; without
// rt_activate the route is loaded and shown but not monitored.

#include <string>

#include "alerts/AlertManagerNeeds.h"
#include "mainwindow/loop/MainTickNeeds.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/tags/TextTagManager.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::core {
struct SettingsRegistry;
}
namespace korvan::sentences {
struct OutputRoute;
struct ConningRouteValues;
struct AutopilotTickValues;
}

namespace korvan::mainwindow {

class TForm1;

// The alert manager of the program; without one nothing is raised or rectified.
class AlertManagerForRouteMonitor final : public routemonitor::AlertsForRouteMonitor {
public:
    void RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view text) override;
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override;
    void RemoveAlertsOfType(tagALARM_TYPES type) override;
    bool IsAlertActive(tagALARM_TYPES type) const override;
    void ChangeAlertType(int32_t key, tagALARM_TYPES type, int32_t level, tagALARM_TYPES newType, int32_t newKey,
                         std::string_view text) override;
    void ClearTrackAlertsAtRouteEnd() override;
};

class WindowForRouteMonitor final : public routemonitor::ProgramForRouteMonitor {
public:
    explicit WindowForRouteMonitor(TForm1& form) : form_(form) {}
    void RequestRepaint() override;
    void RequestRouteSentences() override;
    void SetAutopilotRouteChangeCounter(int32_t value) override;
    void StartNextWaypointHandOver() override;
    void ShowCourseDeviationPanel(bool shown) override;
    void SetMainViewScale(uint32_t scale) override;
    void SendXteLimitToAutopilot() override;
    bool AskToPickJoinWaypoint() override;

private:
    TForm1& form_;
};

// Whose use the primary route keeps when the library's route is copied into it: the library
// route's own state, or the state and pending load the primary route had (a route in use whose
// alternatives changed).
enum class LibraryRouteUse { LibraryRoutes, KeepPrimarys };

// The route library's current route into the primary route: header, texts and waypoints, the
// library key and no store id, then its legs computed for the route's state.
void CopyCurrentLibraryRoute(const routefiles::MultiRouteLibrary& library, LibraryRouteUse use);

// The settings of a pass, from the program's settings.
routemonitor::RouteMonitorSettings RouteMonitorSettingsFromProgram();

class RouteMonitoring final : public loop::RoutesForMainTick, public alerts::RouteMonitorForAlerts {
public:
    explicit RouteMonitoring(TForm1& form);

    // Main loop
    // No route file import gives its route the just-imported marker, so none carries it.
    bool ActiveRouteJustImported() const override { return false; }
    // The main loop's start: the route editor recomputes the active route and the display
    // settings are applied before the monitoring starts on it (from the waypoint a received
    // route was handed over with, once its activation was asked for). A changed second route is only
    // written as its LST copy and loaded again (its state 1); the primary route's monitoring
    // goes on.
    void StartRouteMonitoring() override;
    // Starts monitoring the primary route as it stands: its LST copy is written, a second route
    // (with an id and not pending) is loaded again beside it and the routing data are loaded
    // when they have not been.
    void StartMonitoringLoadedRoute();
    // Stops monitoring the primary route; a shown waypoint ETA list follows.
    void StopRouteMonitoring();
    void UpdateRouteMonitor() override;
    // A route imported from another chart station waits to be activated, monitored from the
    // waypoint index `lowestWaypointIndex` on at the least; the main loop activates it as the
    // route bar's Activate does (its route check, then the next pass's start) once that button's
    // rule allows, or forgets it when monitoring runs already.
    void AwaitReceivedRouteActivation(int32_t lowestWaypointIndex);
    bool ReceivedRoutePending() const override { return receivedRouteFrom_ >= 0; }
    // The primary route is loaded for monitoring (its state 1).
    bool PrimaryRouteActive() const;
    bool RouteMonitoringRuns() const override { return monitor_.State().RouteMonitoringOn; }
    bool ActivateButtonEnabled() const override;
    void ForgetReceivedRoute() override { receivedRouteFrom_ = -1; }
    void ActivateReceivedRoute() override;
    // The operator's Activate, or a recalculated library route: the next pass of the main loop
    // starts monitoring the primary route whatever rt_activate says.
    void RequestActivation();

    // The 10-second check of the critical points ahead.
    void CheckCriticalPoints();
    // Alert manager: the critical point last reported is acknowledged.
    void AcknowledgeCriticalRoutePoint() override;
    // Once a second while a critical point is warned about and not acknowledged: its warned
    // flag turns over, so that its marks blink on the chart, and the overlay is drawn again.
    void BlinkCriticalPoint();
    int32_t CriticalPoint() const { return criticalIndex_; }  // -1 none

    // The monitoring values of the published output state: the route sentences', the
    // conning sentence's and the autopilot steering's (course to steer, distance to the turn).
    void CaptureOutput(sentences::OutputRoute& route) const;
    void CaptureOutput(sentences::ConningRouteValues& values) const;
    void CaptureOutput(sentences::AutopilotTickValues& steering) const;

    // [RouteLib] with the library's keys and route_lib_active_route, and the library's start
    // followed by the start-up route.
    void ConnectSettings(core::SettingsRegistry& registry);
    void DisconnectSettings(core::SettingsRegistry& registry);
    // Makes the library route named by route_lib_active_route the primary route and asks the
    // main loop to start monitoring it. False (logged) when there is none to take.
    bool TakeLibraryRouteAtStartup();
    // The one way a library route becomes the primary route, at start-up and when the officer
    // chooses it in the object list: the library route under the key (a path of the library,
    // or one below its route folder) is selected and copied with its legs, the library key and
    // no store id; the next pass of the main loop loads it for monitoring (its state 1) and
    // monitors it as rt_activate decides. False (logged) when the library does not hold it.
    bool TakeLibraryRoute(const std::string& key);

    // Starts monitoring with the to-waypoint `lowestWaypointIndex` at the least (-1: any).
    void StartMonitoringFrom(int32_t lowestWaypointIndex);

    const routemonitor::RouteMonitor& Monitor() const { return monitor_; }
    routemonitor::RouteMonitor& Monitor() { return monitor_; }
    routefiles::MultiRouteLibrary& Library() { return library_; }

private:
    routemonitor::OwnShipForRoute OwnShip() const;
    // StartMonitoringLoadedRoute with the to-waypoint `lowestWaypointIndex` at the least.
    void StartPrimaryRoute(int32_t lowestWaypointIndex);
    // The LST copy of `route` (the primary or the second route) for the partner station.
    void WriteRouteCopy(core::R_typ& route);

    TForm1& form_;
    AlertManagerForRouteMonitor alerts_;
    WindowForRouteMonitor window_;
    routemonitor::RouteMonitor monitor_;
    routefiles::MultiRouteLibrary library_;
    routefiles::TextTagManager tags_;
    std::string activeLibraryRoute_;  // route_lib_active_route
    int32_t criticalIndex_ = -1;      // the critical point last reported, -1 none
    int32_t receivedRouteFrom_ = -1;  // the lowest waypoint of a received route to activate, -1 none
    int32_t activationFrom_ = -1;     // the same once its activation is asked for, until monitoring starts
    // Monitoring passes left before the route sentences may start after an activation.
    static constexpr int32_t kRouteStartPasses = 3;
    int32_t routeStartCountdown_ = 0;
    // The waypoint ETA list is rebuilt when the to-waypoint, the ETA waypoint or the route change.
    struct EtaListBasis {
        int32_t toWaypoint, etaWaypoint, routeId, count;
        friend bool operator==(const EtaListBasis&, const EtaListBasis&) = default;
    };
    EtaListBasis etaListBasis_{-1, -1, 0, 0};
    void FollowEtaList(bool secondEtaLayout);
};

}  // namespace korvan::mainwindow
