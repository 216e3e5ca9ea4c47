#pragma once
// What the route editor window needs of the main window: its route buttons, the chart panel it
// docks to, the route refresh request, the display of the route on the chart, the object
// information window that edits a waypoint's remarks, the operator-activity and display
// monitor state its keys touch, the function-key commands, and the chart that brings an edited
// waypoint into view.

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
    // The window was shown or hidden: the alert list moves above it or back down.
    virtual void WaypointWindowShownOrHidden() = 0;
    // The chart panel in screen coordinates: the window docks along its bottom.
    virtual QRect ChartPanelRect() const = 0;
    // Frame height (pixels) of the weather window while it is shown on its graph page, which
    // holds the route weather graphs along the screen's bottom; 0 otherwise.
    virtual int WeatherGraphWindowHeight() const = 0;
    // Centre of the main chart view.
    virtual ce::GeoPoint ChartCentre() const = 0;
    // 1: redraw the route after a committed edit, 2: after a default change.
    virtual void SetRouteRefreshRequest(int request) = 0;
    // A default or zone box is being typed into: the cursor panels wait `seconds` before they
    // are refreshed again.
    virtual void SetTypingHoldOff(int seconds) = 0;
    // The " Edit wayp." box: finish route editing (unchecked) or start it (checked).
    virtual void FinishRouteEditing() = 0;
    virtual void StartRouteEditing() = 0;
    // Lanes, route information or waypoint numbers were switched: repaint the overlay.
    virtual void RouteDisplayChanged() = 0;
    // The remarks column: the object information window shows waypoint `waypoint` (its slot)
    // of the stored active route, with the number of its text (`infoNumber`).
    virtual void ShowWaypointInformation(int waypoint, int infoNumber) = 0;
    // The window hides: the object information window, which its remarks open, hides with it.
    virtual void HideObjectInformation() = 0;

    // The operator is at the console (the bridge watch alarm's activity): every key and click
    // of the grid, every pointer move over it, every key of the window.
    virtual void RegisterOperatorActivity() = 0;
    // The pointer moves over the waypoint table: the route being drawn stops its rubber band to
    // the pointer until the pointer is over the chart again.
    virtual void PointerOverWaypointTable() = 0;
    // Switches the display monitor back to this computer; true when it showed another video
    // source (the key is then taken for that alone).
    virtual bool RestoreMonitorInput() = 0;
    // Runs the command the operator gave function key 1 or 2 (the keypad's programmable keys).
    virtual void ExecuteFunctionKeyCommand(int functionKey) = 0;
    // What the keypad's keys type into the table (its WpEditFocus): 0 nothing (they are
    // commands), 1 digits, 2 letters by repeated presses, 3 hemisphere letters by a double press.
    virtual void SetKeypadEntryMode(int mode) = 0;
    // Brings a waypoint into view: unless the chart follows own ship or a waypoint is being
    // dragged on the chart, a position outside the chart area becomes the chart's centre (the
    // chart-moved time restarts when the centre changed), and with `movePointer` the mouse
    // pointer goes onto it.
    virtual void BringIntoView(const ce::GeoPoint& position, bool movePointer) = 0;
    // Slot of the waypoint being dragged on the chart, -1 when none.
    virtual int DraggedWaypoint() const = 0;
};

}  // namespace korvan::objects
