#pragma once
// The main window's side of the route planning link: the NavStation button (sbNavStation on
// NavStationPanel), the selection of route 1 and route 2 by the names the route planning
// program reports, and what the link needs of the window.

#include <string>

#include "routeexchange/navstation/KinderManagerNeeds.h"

class QToolButton;

namespace korvan::routeexchange {
class KinderManager;
}

namespace korvan::mainwindow {

class TForm1;

class NavStationOfWindow final : public routeexchange::MainWindowForKinderManager {
public:
    // Puts the NavStation button on the window's NavStation panel.
    explicit NavStationOfWindow(TForm1& form);

    win::HWND MainWindowHandle() override;
    objects::TDbObj* OpenObjectStore() override;
    void SelectRoutesByName(const std::string& route1, const std::string& route2, ce::GeoPoint southWest,
                            ce::GeoPoint northEast) override;
    int16_t RouteSafetyDepth() override;
    void ShowNavStationDataError(const std::string& text) override;

    // Writes the routes into the program's library and switches to it, each failure in a box.
    void sbNavStationClick();

    QToolButton* sbNavStation = nullptr;

private:
    // Ends a route edit under way and hides the query and waypoint windows; with `warn` a
    // waypoint still being placed is first pointed out to the operator.
    void EndEditingForSwitch(bool warn);
    // The selection itself; SelectRoutesByName ends it quietly on an exception.
    void SelectRoutesByNameSteps(routeexchange::KinderManager& link, const std::string& route1,
                                 const std::string& route2, ce::GeoPoint southWest, ce::GeoPoint northEast);
    TForm1& form_;
};

}  // namespace korvan::mainwindow
