#pragma once
// The route painter's view of the main window: the overlay frame, the main view, the route
// settings and the route monitor's values of the primary route.

#include "overlay/OverlayFrame.h"
#include "overlay/routes/ProgramForRoutePainting.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForRoutePainting final : public overlay::ProgramForRoutePainting {
public:
    explicit MainWindowForRoutePainting(TForm1& form) : form_(form) {}
    const overlay::OverlayFrame& Frame() const override;
    const chartview::MapView* MainView() const override;
    overlay::RoutePaintingChoices Choices() const override;
    overlay::RouteMonitoringForPainting Monitoring() const override;
    void RepaintRouteEditorGrid() override;
    const std::vector<core::TWRoutePoint>* WeatherWindowRoute(bool primary) const override;

private:
    TForm1& form_;
    overlay::OverlayFrame noFrame_;  // before the overlay painter exists
};

}  // namespace korvan::mainwindow
