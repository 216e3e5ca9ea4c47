#pragma once
// The weather routing window's links: the main window's message panel, its routing tool
// button, the weather window that does not show beside the routing window, the panel layout
// and the route-position markers.

#include "weatherrouting/window/RoutingWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class RoutingWindowOfMainWindow final : public weatherrouting::MainWindowForRoutingWindow {
public:
    explicit RoutingWindowOfMainWindow(TForm1& form) : form_(form) {}

    void ShowMessagePanel(const std::string& line1, const std::string& line2, const std::string& button1,
                          const std::string& button2, weatherrouting::RoutingMessageKind kind,
                          int countdownSeconds) override;
    bool MessagePanelShown() const override;
    void SetRoutingButtonDown(bool down) override;
    void CloseWeatherWindow() override;
    void LayoutPanels() override;
    void ClearRoutePositionMarkers() override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
