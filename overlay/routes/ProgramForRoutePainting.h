#pragma once
// What the route painters need of the program above them: the frame values, the main view,
// the window's route choices and the route monitor's values. Connected by the composition root.

#include <QRect>

#include <cstdint>
#include <vector>

#include "core/route/RouteWeatherPoint.h"

#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// The window state and settings the leg painter reads.
struct RoutePaintingChoices {
    QRect chartArea;                     // chart drawing area, chart-image pixels
    int16_t wheelOverHundredthsNm = 0;   // [MenuSetup] wol_dist; negative: no wheel-over line
    bool legTexts = false;               // [Setup] info_lane
    bool showLanes = true;               // the route editor's "Lane" box
    bool thickNightSightlines = false;
    bool weatherWindowShown = false;
    bool weatherRoutingShown = false;
    bool routeButtonDown[2] = {false, false};  // btnR1, btnR2: the route is being edited
    int turnUnderCursor = -1;            // waypoint whose turn arc is under the cursor, -1 none
    int laneUnderCursor = -1;            // leg whose lane is under the cursor, -1 none
    // The legs next to the point in hand, which the overlay draws afresh every frame: while a
    // route is drawn the points placed so far, while one is edited the 1-based number of the
    // waypoint being moved (below 1: none).
    int pointsPlaced = 0;
    int movedWaypoint = -1;
    // Lanes are drawn dotted and thin while the chart highlights dangers along them: the
    // highlight switch is on, "route_highlight" is neither 0 nor 0x20000 and the waypoint
    // panel is hidden (for legs not greyed) ...
    bool lanesHighlightedBySwitch = false;
    // ... or "route_highlight" is not 0 and the anti-grounding alerts window shows route 1 or 2
    // (0: none).
    int alertWindowHighlightedRoute = 0;
    Colour markingColour = 0x00FF00FF;   // of the window colour scheme, by pres_mode
    Colour grayText = 0x00808080;        // clGrayText
    Colour buttonFace = 0x00F0F0F0;      // clBtnFace
};

// The route monitor's values of the primary route.
struct RouteMonitoringForPainting {
    bool on = false;
    int32_t toWaypoint = 0;
    int32_t etaClock = -1;               // at the wheel-over line: hours x 100 + minutes, -1 none
    bool trackControl = false;
};

class ProgramForRoutePainting {
public:
    virtual ~ProgramForRoutePainting() = default;
    virtual const OverlayFrame& Frame() const = 0;
    virtual const chartview::MapView* MainView() const = 0;
    virtual RoutePaintingChoices Choices() const = 0;
    virtual RouteMonitoringForPainting Monitoring() const = 0;
    // The route editor's grid shows the values just recomputed (nothing while it is hidden).
    virtual void RepaintRouteEditorGrid() = 0;
    // The weather window's route weather points of route 1 (primary) or route 2 while the
    // window shows; null otherwise.
    virtual const std::vector<core::TWRoutePoint>* WeatherWindowRoute(bool primary) const = 0;
};

}  // namespace korvan::overlay
