#pragma once
// Placement of the chart loading window for a page: its size, and docked at the bottom of the
// main window's chart area when the main window exists.

#include <optional>

class QWidget;

namespace korvan::chartloading {

struct ChartAreaOfMainWindow {
    int chartPanelLeft = 0;    // the left edge of the main window's chart panel
    int mainWindowHeight = 0;
};

// Height, minimum height and width of `window` set; with the main window's chart area, left at
// the chart panel's left edge and the bottom at the main window's height.
void SetWindowSize(QWidget& window, int width, int height, const std::optional<ChartAreaOfMainWindow>& chartArea);

}  // namespace korvan::chartloading
