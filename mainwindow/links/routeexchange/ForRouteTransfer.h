#pragma once
// The main window's side of the route transfer between chart stations: the network settings
// read after the main ini file (which show the button sbRTZTransfer on the Data page while
// route transfer is on), what the route transfer window needs of the main window (where it
// stands, its button, route monitoring, the import into the route library and the activation
// the import asks for), the monitored route sent when monitoring starts and a changed active
// route sent as an alternate route (the route controller, which takes the sent route file's
// checksum, is connected beside it in mainwindow/links/navtools/ForRouteController).

#include <filesystem>

#include "routeexchange/rtz450/RouteTransferNeeds.h"

namespace korvan::core {
class SettingsRegistry;
}

namespace korvan::mainwindow {

class TForm1;

class RouteTransferOfWindow final : public routeexchange::MainWindowForRouteTransfer {
public:
    // Registers the network settings step that follows the main ini file.
    RouteTransferOfWindow(TForm1& form, core::SettingsRegistry& registry);
    ~RouteTransferOfWindow() override;
    RouteTransferOfWindow(const RouteTransferOfWindow&) = delete;
    RouteTransferOfWindow& operator=(const RouteTransferOfWindow&) = delete;

    routeexchange::MainWindowPlacement Placement() const override;
    void ReleaseRouteTransferButton() override;
    bool RouteMonitoringRuns() const override;
    bool StopRouteMonitoring(bool withoutAsking) override;
    bool ImportRouteFile(const std::filesystem::path& file) override;
    void RequestRouteActivation(int lowestWaypointIndex) override;
    void RouteImported() override;

private:
    TForm1& form_;
    core::SettingsRegistry& registry_;
};

// Route monitoring has started on the primary route: while the link to the other station is up
// the route goes to it as the monitored route from the current waypoint on.
void SendMonitoredRoute();
// Once a second: the active route changed since the last call (TForm1::ActiveRouteChanged) goes
// to the other station as an alternate route while the link is up and the route is not being
// drawn or edited.
void SendChangedActiveRoute(TForm1& form);

}  // namespace korvan::mainwindow
