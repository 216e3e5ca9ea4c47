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
    std::string MessagePanelLine1() const override;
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

    // The routing results of route 1 and route 2 (slots 1 and 2): a slot whose route is gone is
    // emptied and the routing window hidden; an empty slot whose route's stored texts carry a
    // request id ({SW}) gets the response of that id in the program's Routing folder, and a
    // response that does not load is told in the message panel with the manager's reason.
    void LoadRouteRoutingData();

private:
    TForm1& form_;
    const std::unique_ptr<UserDataOfStore>& userData_;
};

}  // namespace korvan::mainwindow
