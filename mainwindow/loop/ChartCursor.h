#pragma once
// The chart's mouse cursor, chosen each 100 ms pass from the last mouse position over the
// chart, the tool bars at the left edge, the docked windows at the bottom and the editing mode.

#include <optional>

namespace korvan::mainwindow::loop {

// Cursor numbers: the program's own cursors and the standard ones (negative).
enum ChartCursorShape : int {
    kCursorDelete = 5, kCursorCut = 6, kCursorHook = 7, kCursorDeleteArea = 8, kCursorEcdis = 9,
    kCursorEcs = 17, kCursorMoveN = 18, kCursorMoveNE = 19, kCursorMoveE = 20, kCursorMoveSE = 21,
    kCursorMoveS = 22, kCursorMoveSW = 23, kCursorMoveW = 24, kCursorMoveNW = 25,
    kCursorArrow = -2, kCursorDrag = -12, kCursorHelp = -20,
};

struct ChartCursorInputs {
    int x = 0, y = 0;            // last mouse position over the chart
    int width = 0, height = 0;   // of MapPanel
    bool routeBarVisible = false, symbolBarVisible = false, lineBarVisible = false;
    bool routeButtonDown = false;
    bool horizontalToolBar = false;  // ToolBar1 is the tool bar in use
    bool onScreenIndication = false; // an on-screen indication lies under the mouse
    // The top (y) of the highest visible docked window at the bottom; none when none is shown.
    std::optional<int> dockedTop;
    // The editing mode's cursor (rule 5) and whether the route or line edit state is 3 with no
    // pending pick (keeps the arrow).
    int modeCursor = kCursorEcdis;
    bool keepArrow = false;
    bool mouseMoved = false;     // the chart mouse handler's movement marker
};

// The editing modes that give the chart's cursor inside the chart, in the order they count.
// The route library keeps no pending pick or alternative of its own here, so those conditions
// never hold and have no inputs; its pick on the chart (routePickOnChart) does.
struct ChartModeInputs {
    bool areaSelectionPending = false;  // the data transfer's area is being drawn
    bool deletingArea = false;          // ... for the delete function: the delete-area cursor
    bool routeGenerationSecondPoint = false;  // the route generation window picks its second point
    bool queryDown = false;
    bool routeIndexDown = false;
    int objectDeleteMode = 0;           // the mariner-object action: 1, 3, 5, 7 delete, 2 routes
    bool trackCut = false, trackColour = false;
    bool calculatorMarksEp = false;     // the calculator's "Mark EP" waits for its chart click
    // The symbol bar's edit mode: whether a symbol is picked to move.
    std::optional<bool> symbolEditPick;
    // The bearing list shown with its re-anchoring on: whether a bearing is picked to move.
    std::optional<bool> bearingListPick;
    std::optional<int> calculatorCursor;  // the calculator's lines of position under the mouse
    int objectSelectKind = 0;           // 1 track, 3 symbol: the hook; 2 route, see below
    // The route pick or add button is down with picking on the chart switched on and the object
    // list not offering the routes: with select kind 2 the hook.
    bool routePickOnChart = false;
    int routeEditState = 0, lineEditState = 0;  // 2 drawing, 3 editing
    bool pendingPick = false;           // a waypoint or leg of the edited route or line in hand
};

// Rule 5: the first mode that holds gives the cursor; none gives the ECDIS cross-hair.
int ModeCursorOf(const ChartModeInputs& in);
// Whether the arrow of a mode stays an arrow (rule 6): only while a route or line is edited
// with nothing in hand.
bool KeepsArrow(const ChartModeInputs& in);

struct ChartCursorChoice {
    bool popRouteBar = false;    // the route tool bar pops up; the cursor is left as it is
    int cursor = kCursorEcdis;
};

ChartCursorChoice ChooseChartCursor(const ChartCursorInputs& in);

}  // namespace korvan::mainwindow::loop
