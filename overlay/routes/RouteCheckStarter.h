#pragma once
// Starting the anti-grounding route check of the primary or the secondary route on the main
// chart view, and taking up its end. One check runs at a time for both routes: a check asked
// for while the other route's check runs waits (countdown -1) and starts when that one has
// ended. A started check shows the check panel for at most 60 seconds; a check whose route was
// turned round while it ran starts again. Main thread only, but for MarkFinished.

#include <array>
#include <atomic>
#include <string>

#include "core/state/RouteRecord.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// What the route check needs of the main window.
class WindowForRouteCheck {
public:
    virtual ~WindowForRouteCheck() = default;
    // The main chart view, null before the managers made it.
    virtual chartview::MapView* MainView() const = 0;
    // The check panel with `text`, in the scheme's panel colours, in front and painted at once.
    virtual void ShowCheckPanel(const std::string& text) = 0;
    virtual void HideCheckPanel() = 0;
    // The anti-grounding alerts window takes the finished check's results of the active route
    // (route 1 primary, 2 secondary), lists them and marks the route's leg flags; a stored route
    // keeps the flags and the safety coding of the check in its point records; the route
    // editor shows the flags.
    virtual void ListRouteCheckResults(int route) = 0;
    virtual void RequestRepaint() = 0;
    // The report window, when it shows a route report, makes that report again.
    virtual void RegenerateShownRouteReport() = 0;
    // The routes are loaded in their stored order (false: reversed).
    virtual bool RoutesLoadedForward() const = 0;
};

class RouteCheckStarter {
public:
    // The seconds a started check keeps its panel and blocks the other route's check.
    static constexpr int kCheckSeconds = 60;
    // The countdown of a check that waits for the other route's check.
    static constexpr int kCheckPending = -1;

    explicit RouteCheckStarter(WindowForRouteCheck& window) : window_(window) {}

    // Checks the active route (core::ActiveRoute): recomputes its turns, queues its check pieces
    // with the main view and starts the view's check. Nothing for a route without id or
    // waypoints.
    void StartRouteCheck();
    // Checks the primary route, then the secondary route, each when it has an id and waypoints
    // (the second waits for the first); the active route is left as it was. After a change of
    // the safety settings both routes' findings are out of date.
    void CheckBothRoutes();
    // The main view's check worker reports the end of a check; any thread.
    void MarkFinished() { finished_ = true; }
    // The one-second timer: counts the checks' panel time down and takes up a finished check.
    void OnceASecond();

    // The countdown of the primary (false) or the secondary (true) route.
    int Countdown(bool secondary) const { return countdown_[secondary ? 1 : 0]; }

private:
    WindowForRouteCheck& window_;
    std::array<int, 2> countdown_{};
    std::atomic<bool> finished_{false};
    bool checkedForward_ = true;  // the load direction the running check started with
};

}  // namespace korvan::overlay
