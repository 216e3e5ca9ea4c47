#pragma once
// What the route generation window needs of the main window and the program.

#include <QColor>
#include <QPoint>

#include <optional>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routeexchange {

class CRoutesManager;

// The colours of a stop list row by its depth state.
struct StopRowColours {
    QColor face;
    QColor text;
};

class MainWindowForRouteGeneration {
public:
    virtual ~MainWindowForRouteGeneration() = default;
    // The engine link; null while the chart manager has none.
    virtual CRoutesManager* EngineLink() = 0;
    // Own ship's position; (0, 0) while there is none.
    virtual ce::GeoPoint OwnShipPosition() const = 0;
    // The ship's draught setting, decimetres (0..500).
    virtual int DraughtDecimetres() const = 0;
    // The main chart's centre; nullopt without a chart view.
    virtual std::optional<ce::GeoPoint> ChartCentre() const = 0;
    virtual bool ChartViewExists() const = 0;
    // Releases the automatic chart movement and centres the chart there; true when it moved
    // (the count of seconds since the chart left own ship restarts).
    virtual bool CentreChartOn(const ce::GeoPoint& at) = 0;
    // The window was shown or hidden: the panels are laid out again and the route generation
    // button follows.
    virtual void WindowShown(bool shown) = 0;
    // The keypad's input mode (2 letters while the window shows, 0 after).
    virtual void SetKeypadMode(int mode) = 0;
    // The chart clicks' restriction drawing state (-1 off, 1 first end, 2 second end).
    virtual int RestrictionPointState() const = 0;
    virtual void SetRestrictionDrawState(int state) = 0;
    // The chart clicks' delete tool (7: restrictions).
    virtual int ChartToolState() const = 0;
    virtual void SetChartToolState(int state) = 0;
    virtual void RequestOverlayRedraw() = 0;
    // Whether the line between the two positions passes within 10 pixels of the last mouse
    // position on the chart.
    virtual bool LineNearCursor(const ce::GeoPoint& a, const ce::GeoPoint& b) const = 0;
    // The language chosen in the main window's language box, as listed there.
    virtual std::string CurrentLanguageName() const = 0;
    // Makes the keyboard layout the program types with the active one.
    virtual void ActivateKeyboardLayout(const std::string& name) = 0;
    virtual void RegisterOperatorActivity() = 0;
    // The colours of a stop list row: state 0 safe, 1 caution, 2 warning; selected or not; odd
    // rows darker.
    virtual StopRowColours RowColours(int state, bool selected) const = 0;

    // The route drawing. Hides the route editor and the anti-grounding alert window and starts a
    // new route; false when none was started (the officer kept route monitoring on).
    virtual bool StartNewRoute() = 0;
    // The new route's name and defaults, written into the active route's header.
    virtual void NameNewRoute(const std::string& name) = 0;
    // One generated waypoint stored as the next point of the route being drawn, with its lane
    // value (hundredths of a nautical mile, 0: the route's default); the route editor follows.
    virtual void StoreRoutePoint(const ce::GeoPoint& at, int laneValue) = 0;
    // Ends the drawing: the route is stored and checked.
    virtual void FinishNewRoute() = 0;
};

}  // namespace korvan::routeexchange
