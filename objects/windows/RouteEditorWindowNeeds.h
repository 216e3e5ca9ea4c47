#pragma once
// What the route editor window needs of the main window: its route buttons, the chart panel it
// docks to, the route refresh request, the display of the route on the chart and the object
// information window that edits a waypoint's remarks.

#include <QRect>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class MainWindowForRouteEditor {
public:
    virtual ~MainWindowForRouteEditor() = default;
    // One of the route buttons draw, draw-plus or change is down.
    virtual bool RouteEditButtonDown() const = 0;
    // The waypoint-table button goes up (the window hid).
    virtual void WaypointTableButtonUp() = 0;
    // The chart panel in screen coordinates: the window docks along its bottom.
    virtual QRect ChartPanelRect() const = 0;
    // Centre of the main chart view.
    virtual ce::GeoPoint ChartCentre() const = 0;
    // 1: redraw the route after a committed edit, 2: after a default change.
    virtual void SetRouteRefreshRequest(int request) = 0;
    // The " Edit wayp." box: finish route editing (unchecked) or start it (checked).
    virtual void FinishRouteEditing() = 0;
    virtual void StartRouteEditing() = 0;
    // Lanes, route information or waypoint numbers were switched: repaint the overlay.
    virtual void RouteDisplayChanged() = 0;
    // The remarks column: the object information window shows waypoint `waypoint` (its slot)
    // of the stored active route, with the number of its text (`infoNumber`).
    virtual void ShowWaypointInformation(int waypoint, int infoNumber) = 0;
};

}  // namespace korvan::objects
