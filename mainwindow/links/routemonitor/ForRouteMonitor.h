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
}

namespace korvan::mainwindow {

class TForm1;

// The alert manager of the program; without one nothing is raised or rectified.
class AlertManagerForRouteMonitor final : public routemonitor::AlertsForRouteMonitor {
public:
    void RaiseAlert(int32_t key, AlertType type, std::string_view text) override;
    void RectifyAlert(int32_t key, AlertType type) override;
    void RemoveAlertsOfType(AlertType type) override;
    bool IsAlertActive(AlertType type) const override;
    void ChangeAlertType(int32_t key, AlertType type, int32_t level, AlertType newType, int32_t newKey,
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
    bool AskToPickJoinWaypoint() override;

private:
    TForm1& form_;
};

// The settings of a pass, from the program's settings.
routemonitor::RouteMonitorSettings RouteMonitorSettingsFromProgram();

class RouteMonitoring final : public loop::RoutesForMainTick, public alerts::RouteMonitorForAlerts {
public:
    explicit RouteMonitoring(TForm1& form);

    // Main loop
    // No route import is built: no route carries the just-imported marker.
    bool ActiveRouteJustImported() const override { return false; }
    void StartRouteMonitoring() override;
    // Stops monitoring the primary route; a shown waypoint ETA list follows.
    void StopRouteMonitoring();
    void UpdateRouteMonitor() override;
    // Route reception from other stations is not built: no received route ever waits.
    bool ReceivedRoutePending() const override { return false; }
    bool PrimaryRouteActive() const override;
    bool ActivateButtonEnabled() const override { return false; }
    void ForgetReceivedRoute() override {}
    void ActivateReceivedRoute() override {}

    // The 10-second check of the critical points ahead.
    void CheckCriticalPoints();
    // Alert manager: the critical point last reported is acknowledged.
    void AcknowledgeCriticalRoutePoint() override;
    // Once a second while a critical point is warned about and not acknowledged: its warned
    // flag turns over, so that its marks blink on the chart, and the overlay is drawn again.
    void BlinkCriticalPoint();
    int32_t CriticalPoint() const { return criticalIndex_; }  // -1 none

    // The monitoring values of the published output state: the route sentences' and the
    // conning sentence's.
    void CaptureOutput(sentences::OutputRoute& route) const;
    void CaptureOutput(sentences::ConningRouteValues& values) const;

    // [RouteLib] with the library's keys and route_lib_active_route, and the library's start
    // followed by the start-up route.
    void ConnectSettings(core::SettingsRegistry& registry);
    void DisconnectSettings(core::SettingsRegistry& registry);
    // Makes the library route named by route_lib_active_route the primary route and asks the
    // main loop to start monitoring it. False (logged) when there is none to take.
    bool TakeLibraryRouteAtStartup();

    const routemonitor::RouteMonitor& Monitor() const { return monitor_; }
    routemonitor::RouteMonitor& Monitor() { return monitor_; }
    routefiles::MultiRouteLibrary& Library() { return library_; }

private:
    routemonitor::OwnShipForRoute OwnShip() const;

    TForm1& form_;
    AlertManagerForRouteMonitor alerts_;
    WindowForRouteMonitor window_;
    routemonitor::RouteMonitor monitor_;
    routefiles::MultiRouteLibrary library_;
    routefiles::TextTagManager tags_;
    std::string activeLibraryRoute_;  // route_lib_active_route
    int32_t criticalIndex_ = -1;      // the critical point last reported, -1 none
    // The waypoint ETA list is rebuilt when the to-waypoint, the ETA waypoint or the route change.
    struct EtaListBasis {
        int32_t toWaypoint, etaWaypoint, routeId, count;
        friend bool operator==(const EtaListBasis&, const EtaListBasis&) = default;
    };
    EtaListBasis etaListBasis_{-1, -1, 0, 0};
    void FollowEtaList(bool secondEtaLayout);
};

}  // namespace korvan::mainwindow
