#pragma once
// Keeps the program's floating windows inside the chart area of the main window: a window
// dragged or restored off the chart, or under the data panel on the right, comes back into
// view. Rectangles are in screen pixels.

#include <QRect>

#include <optional>

namespace korvan::mainwindow::loop {

// A visible window: its top not above the chart panel's top, its left edge not left of the
// panel's; while the data panel is shown (its left edge given), a window wider than the space
// left of the data panel gets that left position as its width, and a window reaching into the
// data panel moves left until it touches it.
QRect KeepFormInMapArea(QRect window, const QRect& mapPanel, std::optional<int> mainPanelLeft);

// A window parked at the left screen edge (left at 0 or less): only its top is corrected.
QRect KeepParkedForm(QRect window, const QRect& mapPanel);

}  // namespace korvan::mainwindow::loop
