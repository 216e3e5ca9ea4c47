#pragma once
// What the object list window ("Select by name/id") needs of the main window, and the small
// interface by which the main window's tools open it.

#include <cstdint>
#include <string>

#include "objects/StoredRouteLoad.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routefiles {
class MultiRouteLibrary;
}

namespace korvan::objects {

// What the window lists.
enum ObjectListKind : int {
    kListNothing = 0,
    kListTracks = 1,
    kListRoutes = 2,
    kListLines = 3,
    kListedOffset = 100,  // added once the list is filled (102: the route list is filled)
};

class MainWindowForObjectList {
public:
    virtual ~MainWindowForObjectList() = default;
    // The main window's object tools (2: route tools) and edit tool (0 idle, 2 deleting a route).
    virtual int ObjectToolBar() const = 0;
    virtual void SetObjectToolBar(int toolBar) = 0;
    virtual int EditToolState() const = 0;
    virtual void SetEditToolState(int state) = 0;
    // The route library when it is enabled and the primary route is the active one; else null.
    virtual routefiles::MultiRouteLibrary* OfferedRouteLibrary() = 0;
    // The library route under the key (its file) becomes the primary route, as the route the
    // program starts with does: the library's current route with its legs, ready to be
    // activated. False (logged) when the library does not hold it.
    virtual bool TakeLibraryRoute(const std::string& libraryKey) = 0;
    virtual ce::GeoPoint ChartCentre() const = 0;
    // What a route load needs of the settings: defaults, safety contour, the Retour caption.
    virtual RouteLoadOptions RouteLoadChoices() const = 0;
    virtual uint32_t Now() const = 0;               // seconds since 1970
    virtual bool RouteReplicationActive() const = 0;
    // The direction the route in hand was taken in (false: reversed, by Retour); the route
    // editor writes an edited waypoint to its stored point by it.
    virtual void SetRouteForward(bool forward) = 0;
    // The route pick, add and delete tool buttons go up; the object edit ends.
    virtual void ReleaseRouteToolButtons() = 0;
    // A route was taken into the active route (loaded, imported or copied from the library):
    // the route editor recomputes it, the overlay repaints, a synchronised route is sent again.
    virtual void RouteTaken() = 0;
    // The main window's route confirmation (OK).
    virtual void ConfirmRoute() = 0;
    // The data transfer panel's choices follow the route in hand and the tool buttons.
    virtual void UpdateDataCopyOptions() = 0;
    virtual void LayoutPanels() = 0;
    // The route the overlay highlights (0 none) and the one library route (empty none).
    virtual void SetHighlightedRoute(int32_t routeId, const std::string& libraryKey) = 0;
    // A track to show on the chart (101) or the line picked in a line list (103).
    virtual void ShowTrack(int32_t id) = 0;
    virtual void SetSelectedLine(int32_t id) = 0;
    // An LST route file imported through the user-data import; true when a route was stored
    // and taken into the active route.
    virtual bool ImportLstRoute(const std::string& path) = 0;
    // The Export button on the store tab (route export) and on the library tab (route options).
    virtual void ExportActiveRoute() = 0;
    virtual void ShowRouteOptions() = 0;
    // A key pressed in the window: operator activity; true when it switched the monitor back
    // from an external video input (the key then does nothing else).
    virtual bool OperatorKeyPressed(int key) = 0;
};

// How the main window's tools open the list.
class ObjectListOpener {
public:
    virtual ~ObjectListOpener() = default;
    // Shows the list of tracks, routes or lines (ObjectListKind 1..3).
    virtual void ShowObjectList(int listKind) = 0;
};

}  // namespace korvan::objects
