#pragma once
// What the route library's windows (route options, waypoint alternatives, recent tags) need of
// the main program. The main window implements these; tests pass their own. A window given no
// main window does nothing where it would act on it.

#include <QPoint>

#include "outside/chartengine/geo/GeoTypes.h"

class QKeyEvent;

namespace korvan::routefiles {

class MultiRouteLibrary;

// The route library command that F1 and F2 can carry.
inline constexpr int32_t kRouteLibraryCommand = 21;

enum class FunctionKey { F1, F2 };

class MainWindowForRouteLibraryDialogs {
public:
    virtual ~MainWindowForRouteLibraryDialogs() = default;

    virtual MultiRouteLibrary& RouteLibrary() = 0;
    // A position as a pixel of the main chart view; false while there is no view.
    virtual bool GeoToScreen(const ce::GeoPoint& position, QPoint& pixel) const = 0;

    // The main window's route button and route editing state.
    virtual bool RouteButtonDown() const = 0;
    virtual void ReleaseRouteButton() = 0;
    virtual void EndRouteEditing() = 0;

    // The object list window: whether it exists and shows, and its copy of the current library
    // route into the primary route with the legs recomputed.
    virtual bool ObjectListExists() const = 0;
    virtual bool ObjectListVisible() const = 0;
    virtual void RecalculateRoute() = 0;

    // The command number a function key carries, and running a command as the key would.
    virtual int32_t ShortcutCommand(FunctionKey key) const = 0;
    virtual void ExecuteShortcutCommand(int32_t command) = 0;
    // The keypad setting "enable_keypad" (0 off, 1 keypad with digits, 2 without).
    virtual int32_t KeypadSetting() const = 0;
    // The main window's own key handlers, for the keys a library window passes on.
    virtual void FormKeyDown(QKeyEvent& key) = 0;
    virtual void FormKeyUp(QKeyEvent& key) = 0;

    // The waypoint ahead of the route monitor, -1 when none.
    virtual int32_t WaypointAhead() const = 0;
    // The route options window, refilled after a waypoint alternative was taken.
    virtual bool RouteOptionsVisible() const = 0;
    virtual void RefillRouteOptions() = 0;
};

// The two windows that take tags from the recent-tag window.
class TagTargetsForRecentTags {
public:
    virtual ~TagTargetsForRecentTags() = default;
    virtual bool ObjectListVisible() const = 0;
    virtual void AddSearchTag(const std::string& tag) = 0;     // TDbObj::AddSearchTag
    virtual void RemoveSearchTag(const std::string& tag) = 0;  // TDbObj::RemoveSearchTag
    virtual bool ObjectInfoVisible() const = 0;
    virtual bool ObjectInfoRoutePanelShown() const = 0;
    virtual void AddRouteTag(const std::string& tag) = 0;      // TQueryDlg::AddRouteTag
    virtual void RemoveRouteTag(const std::string& tag) = 0;   // TQueryDlg::RemoveRouteTag
    virtual void ReleaseRecentButton() = 0;                    // the object information's "Recent"
};

}  // namespace korvan::routefiles
