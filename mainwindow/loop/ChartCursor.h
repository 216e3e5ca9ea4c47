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

struct ChartCursorChoice {
    bool popRouteBar = false;    // the route tool bar pops up; the cursor is left as it is
    int cursor = kCursorEcdis;
};

ChartCursorChoice ChooseChartCursor(const ChartCursorInputs& in);

}  // namespace korvan::mainwindow::loop
