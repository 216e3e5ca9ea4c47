#pragma once
// The on-screen notices that tell the operator that some danger highlighting of the chart is
// off: the highlights round own ship (navigational hazards, special condition areas) and the
// highlights of the route check results along the routes.

#include <cstdint>
#include <string>

#include "chartmanager/Noticemanager.h"

namespace korvan::chartmanager {

// Highlight flag bits of the "agnd_highlight" and "route_highlight" settings (-1: all on).
inline constexpr int32_t kHighlightSafetyContour = 0x20000;
inline constexpr int32_t kHighlightHazards = 0x10000;
inline constexpr int32_t kHighlightAreaBits = 0x1FFE;
inline constexpr int32_t kRepaintHighlightStatus = 94;

// What the notices need of the main window.
class WindowForHighlightStatus {
public:
    virtual ~WindowForHighlightStatus() = default;
    // The route deviation panel is shown (a route is monitored).
    virtual bool RouteDeviationPanelVisible() const = 0;
    // The anti-grounding alerts window is shown and lists at least one result.
    virtual bool AlertWindowListsResults() const = 0;
    // The route editor exists and its "Lane" box is ticked.
    virtual bool RouteLanesShown() const = 0;
    virtual void RequestChartRepaint(int32_t reason) = 0;
};

struct HighlightSettings {
    int32_t agndHighlight = -1;
    int32_t routeHighlight = -1;
    bool bothRoutes = false;
};

// Recomputes the two highlight indications of `states` (HighlightsOff with its hint, RouteHighlightsOff
// with its hint); asks the window for a repaint when they changed.
void UpdateHighlightStatus(const HighlightSettings& settings, WindowForHighlightStatus& window, SrnNoticeStates& states);

}  // namespace korvan::chartmanager
