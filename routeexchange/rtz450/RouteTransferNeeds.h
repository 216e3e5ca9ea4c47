#pragma once
// What the route transfer window needs of the program above it: the main window (where to
// stand, its route transfer button, route monitoring, the route import into the route library
// and what follows it) and the route controller link (the checksum of a route file sent while
// a route controller steers the primary route). Connected once, by the composition root,
// through ConnectRouteTransfer.

#include <filesystem>
#include <string_view>
#include <vector>

namespace korvan::routeexchange {

// The main window's parts the route transfer window places itself by.
struct MainWindowPlacement {
    int height = 0;              // the main window's height
    bool secondToolBarShown = false;  // ToolBar2 in use and the hide box ckHide2 clear
    int secondToolBarWidth = 0;  // ToolBar2's width
    int mainPanelLeft = 0;       // the left edge of MainPanel
};

class MainWindowForRouteTransfer {
public:
    virtual ~MainWindowForRouteTransfer() = default;
    virtual MainWindowPlacement Placement() const = 0;
    // Releases sbRTZTransfer ("RTZ Route transfer") when the window hides.
    virtual void ReleaseRouteTransferButton() = 0;
    // Route monitoring runs (the course deviation panel WpPanel is shown).
    virtual bool RouteMonitoringRuns() const = 0;
    // Stops route monitoring, asking the officer while it runs unless `withoutAsking`; false
    // when the officer said No (nothing is then to change).
    virtual bool StopRouteMonitoring(bool withoutAsking) = 0;
    // Imports the RTZ or RTZP file into the route library as the route object store does
    // (TDbObj::ImportRtz) and makes it the active route; false when the object store is not
    // there or the import failed (the store has shown why).
    virtual bool ImportRouteFile(const std::filesystem::path& file) = 0;
    // Asks the fast timer to start route monitoring at `lowestWaypointIndex` as soon as the
    // route activation button is enabled (nothing when monitoring already runs).
    virtual void RequestRouteActivation(int lowestWaypointIndex) = 0;
    // After an import: the route tool bar opened, the route taken as the route library's select
    // button takes it, the data copy options refreshed, the object store window hidden and the
    // chart redrawn.
    virtual void RouteImported() = 0;
};

class RouteControllerForRouteTransfer {
public:
    virtual ~RouteControllerForRouteTransfer() = default;
    // A route controller of the kind that checks the route file is in use.
    virtual bool TakesRouteFileChecksum() const = 0;
    virtual void SetRouteFileChecksum(const std::filesystem::path& file) = 0;
};

struct RouteTransferNeeds {
    MainWindowForRouteTransfer* window = nullptr;
    RouteControllerForRouteTransfer* routeController = nullptr;
    // Names of what is still unconnected.
    std::vector<std::string_view> Missing() const {
        std::vector<std::string_view> missing;
        if (window == nullptr) missing.push_back("routeexchange: main window for the route transfer");
        if (routeController == nullptr) missing.push_back("routeexchange: route controller for the route transfer");
        return missing;
    }
};

}  // namespace korvan::routeexchange
