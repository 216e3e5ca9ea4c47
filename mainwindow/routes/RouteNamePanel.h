#pragma once
// The route name panel of the route monitoring panel ("Route ID"): a click while a route is
// monitored opens the object information window on the waypoint monitoring steers to, when the
// monitored route is in the object store. Main thread only.

#include <cstdint>

namespace korvan::mainwindow {

class TForm1;

// The object information window on point `waypoint` (with text number `infoNumber`) of the
// stored route `routeId`; false when the route is not stored or the window is not made yet.
bool ShowStoredRouteWaypoint(TForm1& form, int32_t routeId, int waypoint, int infoNumber);

// pnRouteNameClick: nothing without route monitoring.
void RouteNamePanelClick(TForm1& form);

// A click on the panel's pnRouteName runs RouteNamePanelClick.
void InstallRouteNamePanel(TForm1& form);

}  // namespace korvan::mainwindow
