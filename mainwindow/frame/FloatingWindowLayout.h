#pragma once
// The floating windows that the panel layout of the main window places: the position, target
// and search-and-rescue dialogs and the mariner-object window at the top of the chart area
// beside the edit tool bars; the legend, the AIS database window, the bearing list, the GNSS
// monitor's log, the AIS list, the anti-grounding alarm window, the alert list and the port
// set-up window right-aligned to the chart area; the docking display, the autopilot panel and
// the windows docked at the bottom (NAVTEX, query, waypoints, chart object inspector); the
// bottom line that the windows docked at the bottom leave; the alert list (or else the alarm
// window) standing on that line, with the alarm window directly above the list when both show.
// A window that does not exist is left out. Positions are the main window's pixels. Main
// thread only.

class QWidget;

namespace korvan::mainwindow {

struct FloatingWindowEdges {
    int top = 0;           // below the horizontal tool bar
    int left = 0;          // right of the vertical tool bar and the edit tool bars
    int right = 0;         // the side panel's left edge, or the screen's right edge
    int screenHeight = 0;
};

// The bottom line: the screen height minus the height of the first of these that shows: the
// query window; the chart object inspector while the alarm window and the alert list exist and
// both are hidden; the waypoint dialog.
int FloatingBottomLine(const FloatingWindowEdges& edges);

// The docking display (a panel of the main window): while the operator has not moved it, at
// `left` + 4; once moved, right of `editBar` (the first edit tool bar shown, may be null) when
// that bar covers its top-left corner.
void PlaceDockingDisplay(const QWidget& form, int left, const QWidget* editBar);

// How far the docking display pushes the windows docked at the bottom to the right: its width
// less the 10 pixels they overlap while it shows unmoved; 0 otherwise.
int DockingDisplayShift(const QWidget& form);

// The autopilot panel at the right edge `right` while it shows. Returns its left edge, `right`
// when it is hidden or absent.
int PlaceAutopilotPanel(const QWidget& form, int right);

// The windows docked at the bottom of the chart area, from `left`, `width` wide: the chart object
// inspector (narrowed by the alarm window's width while the alarm window or the alert list
// shows), the query window, the waypoint dialog and the NAVTEX window. The maritime calculator
// goes to `left` too while its calculations page is active.
void PlaceBottomWindows(const QWidget& form, int left, int width);

// The chart engine's tide window at `left`, standing on `bottomLine` while it shows. Returns the
// line the panels above it stand on: its top, `bottomLine` when it is hidden or absent.
int PlaceTideWindow(const QWidget& form, int left, int bottomLine);

// Places the windows. Returns the top of the right bottom stack after the alert list or the
// alarm window (`bottomLine` when neither shows), where the panels above it go on.
int PlaceFloatingWindows(const QWidget& form, const FloatingWindowEdges& edges, int bottomLine);

}  // namespace korvan::mainwindow
