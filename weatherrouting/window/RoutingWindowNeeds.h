#pragma once
// What the weather routing window needs of the main window: its message panel, its routing
// tool button, the weather window beside it, the panel layout, the current route, the
// route-position markers of the chart and the display monitor's video input. Connected once by the composition root.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::weatherrouting {

// A route the object store keeps: its object-store number and name.
struct StoredRoute {
    int32_t number = 0;
    std::string name;
};

// Kinds of message panel texts the routing window shows.
enum class RoutingMessageKind : int { Notice = 0, RouteQuestion = 2 };

class MainWindowForRoutingWindow {
public:
    virtual ~MainWindowForRoutingWindow() = default;
    // The main window's message panel: two lines, the first button (never empty), the second
    // (empty: none), the kind its first button acts on and a countdown in seconds.
    virtual void ShowMessagePanel(const std::string& line1, const std::string& line2, const std::string& button1,
                                  const std::string& button2, RoutingMessageKind kind, int countdownSeconds) = 0;
    virtual bool MessagePanelShown() const = 0;
    // The first line of the text the message panel shows.
    virtual std::string MessagePanelLine1() const = 0;
    // The routing tool button shown pressed or released (no click runs).
    virtual void SetRoutingButtonDown(bool down) = 0;
    // The weather window shows: it is closed with its button released.
    virtual void CloseWeatherWindow() = 0;
    // The main window places its panels and docked windows again, this window among them.
    virtual void LayoutPanels() = 0;
    // The chart drawn again (the route colouring follows the limits).
    virtual void RequestChartRedraw() = 0;
    // Both route-position markers cleared, and the chart drawn again.
    virtual void ClearRoutePositionMarkers() = 0;
    // The route-position markers of route 1 and route 2 at these positions (none: not shown);
    // the overlay painted at once when either shows.
    virtual void MarkRoutePositions(const std::optional<ce::GeoPoint>& route1, const std::optional<ce::GeoPoint>& route2) = 0;
    // The display monitor shows outside video: key presses go back to the monitor.
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
    // An LST route file imported into the object store, whole or not at all, without a message
    // of the importer's own; the first route stored, none when no route was stored.
    virtual std::optional<StoredRoute> ImportRouteFile(const std::filesystem::path& lstFile) = 0;
    // The stored route becomes route 1 (slot 1) or route 2 (slot 2), the route the tools work
    // on, with its route button pressed; its waypoints come from the store.
    virtual void UseStoredRoute(int slot, const StoredRoute& route) = 0;
};

struct RoutingWindowNeeds {
    MainWindowForRoutingWindow* mainWindow = nullptr;

    std::vector<std::string_view> Missing() const
    {
        std::vector<std::string_view> missing;
        if (!mainWindow) missing.push_back("weather routing window: main window");
        return missing;
    }
};

// From the composition root only.
void ConnectRoutingWindow(const RoutingWindowNeeds& needs);
const RoutingWindowNeeds& RoutingWindowConnections();

}  // namespace korvan::weatherrouting
