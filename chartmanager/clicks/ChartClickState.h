#pragma once
// The main chart's tool state and the positions every chart click and mouse move work with.
// The tool buttons, tool bars and dialogs set the modes; the click dispatcher and the mouse-move
// handler read them and change them in place. Main thread only.

#include <QPoint>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartmanager::clicks {

// The mouse button of a chart click, as the dispatcher numbers them.
enum class MouseButton : int32_t { Left = 0, Right = 1, Middle = 2, Other = 3 };

// Who sent a click: the chart box itself (a real press), the main window (numpad + and -), or
// nobody (Enter key, keypad, position dialog, the dispatcher's own re-dispatch).
enum class ClickSender { None, ChartBox, Window };

// Route states of core::R_typ::state the chart tools use.
enum RouteToolState : int32_t { kRouteIdle = 0, kRouteSelected = 1, kRouteDrawing = 2, kRouteEditing = 3 };
// Line tool modes (LineEditMode).
enum LineToolMode : int32_t { kLineIdle = 0, kLineDrawing = 2, kLineEditing = 3 };

// Hit-test windows in chart pixels, against the cursor point.
inline constexpr int kObjectHitPx = 10;      // |d| <= 10: waypoints, track points, markers
inline constexpr int kOwnShipHitPx = 12;     // |d| < 12: own ship and target symbols
inline constexpr int kLightHitPx = 20;       // |d| < 20: lights, radar cursor, stations
inline constexpr int kHoverPx = 20;          // |d| < 20: hover labels, lights, waypoints
inline constexpr int kRepeatClickPx = 5;     // |d| < 5: a drawing click on the previous one
// `a` lies less than `limitExclusive` pixels from `b` on both axes.
inline bool WithinPixels(QPoint a, QPoint b, int limitExclusive)
{
    return std::abs(a.x() - b.x()) < limitExclusive && std::abs(a.y() - b.y()) < limitExclusive;
}
// Within 10 px on both axes: the window of waypoints, track points and markers.
inline bool WithinObjectHit(QPoint a, QPoint b) { return WithinPixels(a, b, kObjectHitPx + 1); }
// The last pick was a point of the recent own track (no stored object has this id).
inline constexpr int32_t kOwnTrackPointPicked = 272727;
// Hover tests run only below these scale steps.
inline constexpr int32_t kHoverBelowStep = 14;
inline constexpr int32_t kWaypointHoverBelowStep = 13;
// Values of ObjectDeleteMode: what the delete tool in force removes.
enum DeleteToolMode : int32_t {
    kDeleteNone = 0,
    kDeleteTracks = 1,
    kDeleteRoutes = 2,
    kDeleteLinesAndAreas = 3,
    kDeleteSymbols = 5,
    kDeleteRestrictions = 7,
};
// Values of ObjectSelectKind: what the select tool picks for editing.
enum SelectToolKind : int32_t { kSelectNone = 0, kSelectTrack = 1, kSelectRoute = 2, kSelectLine = 3 };
// LineShape values from which a shape takes two clicks (circle, rectangle, position line, currents).
inline constexpr int32_t kFirstTwoClickShape = 2;
inline constexpr int32_t kPositionLineShape = 4;
// A route or line drawing ends at this many points.
inline constexpr int32_t kDrawPointLimit = 500;
// The route id of a route that is not in the object store.
inline constexpr int32_t kRouteNotStored = 0xFFFF;
// The track-control autopilot type that also keeps the waypoint after the next one.
inline constexpr int kAutopilotNextWaypointLocked = 2;

// Values of IndexLineState: the route index line tool's two clicks.
enum IndexLineToolState : int32_t { kIndexLinePick = 0, kIndexLineLegPicked = 1, kIndexLineTemplatePicked = 2 };

// A route index line as the tool builds it: the leg it belongs to and its stored fields.
struct IndexLineFields {
    int32_t routeId = 0;        // the route the line belongs to
    int16_t leg = 0;            // 0-based: the leg from waypoint `leg` to the next
    int16_t bearingDeg = 0;     // the leg's course, whole degrees, truncated
    int16_t offsetHundredths = 0;  // perpendicular distance from the leg, 1/100 NM
};

// The rectangle of a two-click area: chart units and 1/600000 degree (truncated toward zero).
struct SelectedArea {
    ce::GeoRect rect{};
    int32_t west = 0, south = 0, east = 0, north = 0;
};

struct ChartClickState {
    // ---- Positions (the mouse-move handler keeps the cursor's) ----
    QPoint CursorPoint{-1, -1};        // last pointer position on the chart box, pixels
    ce::GeoPoint CursorGeo{};          // the chart position under it
    ce::GeoPoint FirstPointGeo{};      // first point of a two-click tool
    QPoint RubberBandOrigin{-10000, -10000};
    ce::GeoPoint SecondPointGeo{};     // second point of a two-click tool
    QPoint SecondPointScreen{};
    bool CentreCursorPending = false;  // the pointer goes to the chart's centre after the repaint
    bool CursorMoved = false;          // the cursor moved more than one pixel
    int32_t MouseLocation = 0;         // 0 over the chart

    // ---- Tool modes set by the tool bars and windows ----
    int32_t ObjectDeleteMode = 0;      // 0 none, 1 tracks, 2 routes, 3 lines, 5 symbols, 7 restrictions
    int32_t RestrictionPointState = -1; // route generation: -1 off, 1 first end, 2 second end
    int32_t ObjectSelectKind = 0;      // 0 none, 1 track, 2 route, 3 line/area/symbol
    bool EditToolActive = false;
    int32_t LineEditMode = kLineIdle;
    int32_t LineShape = 0;             // 2 and above: two-click shapes
    int32_t ObjectColour = 1;          // 1 red, 2 blue, 3 green, 4 yellow, 5 magenta, 6 black
    bool EventMarkMode = false;        // the event-mark tool holds the bearing button

    // ---- EBL/VRM measurement ----
    bool MeasureActive = false;        // measurements start at FirstPointGeo, else at own ship
    bool BearingFixed = false;         // the end stays at SecondPointGeo
    double EblBearing = 0.0;           // degrees, of the compact bearing panel
    double VrmDistance = 0.0;          // nautical miles
    bool CpaInsteadOfEta = false;

    // ---- Route drawing and editing ----
    int32_t DrawPointIndex = 0;        // points added since the drawing began
    int32_t MovedWaypoint = -1;        // 1-based number of the point in hand; below 1 none
    int32_t TurnDragWaypoint = -1;
    int32_t LaneDragLeg = -1;
    bool RouteForward = true;          // the waypoints follow their stored order
    bool PickRouteOnChart = false;     // the route pick tool takes routes on the chart, not from the list
    int32_t PendingInsertLeg = -1;     // leg under the pointer of the edited line or route; -1 none
    bool PendingInsertIsLeg = false;   // the click lay on the leg itself, not on its end

    // ---- Route index lines ----
    int32_t IndexLineState = kIndexLinePick;
    IndexLineFields IndexLine{};       // the leg or the template picked by the first click
    double IndexLineBearing = 0.0;     // degrees true: the course the new line runs along

    // ---- Mariner objects ----
    int32_t PickedSymbolId = 0;        // the symbol the move tool holds; 0 none
    bool TrackCutMode = false;
    bool TrackColourMode = false;

    // ---- Area selection ----
    SelectedArea AreaRect{};           // the last area selected with two clicks

    // ---- Hover (kept by the mouse move; -1 none) ----
    std::vector<int32_t> HoveredLights;  // every light within the hover distance, in list order
    int32_t HoveredLight = -1;           // the last of them
    int32_t HoveredRouteWaypoint = -1;  // waypoint of the monitored primary route under the pointer
    int32_t HoveredInfoLabel = -1;      // leg label under the pointer (InfoLabelList index)
    bool LabelHoverPending = false;     // a hover result waits for its overlay repaint
    bool WaypointHoverPending = false;
    bool TideHoverPending = false;
    bool TideStationHovered = false;    // a tide or stream station's texts are drawn

    // ---- Pick report ----
    int32_t LastPickedId = 0;          // kOwnTrackPointPicked after an own-track point; 0 none
    ce::GeoPoint PickPosition{};

    // ---- Picks of a click without a tool ----
    int32_t LastNavtexPicked = -1;     // ring index of the NAVTEX message picked last; -1 none
};

}  // namespace korvan::chartmanager::clicks
