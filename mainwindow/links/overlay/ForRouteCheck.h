#pragma once
// The route check in the program: the main chart view, the check panel "Checking route n", the
// anti-grounding alerts window that lists a finished check and the route editor that shows the
// leg flags it marked.

#include "overlay/routes/RouteCheckStarter.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForRouteCheck final : public overlay::WindowForRouteCheck {
public:
    explicit MainWindowForRouteCheck(TForm1& form) : form_(form) {}
    chartview::MapView* MainView() const override;
    void ShowCheckPanel(const std::string& text) override;
    void HideCheckPanel() override;
    void ListRouteCheckResults(int route) override;
    void RequestRepaint() override;
    void RegenerateShownRouteReport() override;
    bool RoutesLoadedForward() const override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
