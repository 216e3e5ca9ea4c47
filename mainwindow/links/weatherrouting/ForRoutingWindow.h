#pragma once
// The weather routing window's links: the main window's message panel, its routing tool
// button, the weather window that does not show beside the routing window, the panel layout
// and the route-position markers.

#include <cstdint>
#include <memory>

#include "weatherrouting/window/RoutingWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;
class UserDataOfStore;

class RoutingWindowOfMainWindow final : public weatherrouting::MainWindowForRoutingWindow {
public:
    // `userData`: the program's user-data copy, made by a later stage.
    RoutingWindowOfMainWindow(TForm1& form, const std::unique_ptr<UserDataOfStore>& userData)
        : form_(form), userData_(userData)
    {
    }

    void ShowMessagePanel(const std::string& line1, const std::string& line2, const std::string& button1,
                          const std::string& button2, weatherrouting::RoutingMessageKind kind,
                          int countdownSeconds) override;
    bool MessagePanelShown() const override;
    void SetRoutingButtonDown(bool down) override;
    void CloseWeatherWindow() override;
    void LayoutPanels() override;
    void RequestChartRedraw() override;
    void ClearRoutePositionMarkers() override;
    void MarkRoutePositions(const std::optional<ce::GeoPoint>& route1, const std::optional<ce::GeoPoint>& route2) override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    std::optional<weatherrouting::StoredRoute> ImportRouteFile(const std::filesystem::path& lstFile) override;
    void UseStoredRoute(int slot, const weatherrouting::StoredRoute& route) override;

    // Route 1 and route 2 with their routing results: a route whose stored texts carry a
    // request id ({SW}) has the response of that id in the program's Routing folder loaded
    // into its slot (1 or 2) of the routing manager; a route without one empties its slot.
    // Run once a second, it follows route selection, swap and the routes of the start-up.
    void FollowRoutes();

private:
    TForm1& form_;
    const std::unique_ptr<UserDataOfStore>& userData_;
    int32_t followedRoute_[2] = {-1, -1};  // route ids whose results slots 1 and 2 hold
};

}  // namespace korvan::mainwindow
