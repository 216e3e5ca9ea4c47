/*
 * Resizes a window and, when a chart area is given, moves it so that its lower edge meets the main
 * window's height.
 */
#include "chartloading/certificates/WindowPlacement.h"

#include <QWidget>

namespace korvan::chartloading {

void SetWindowSize(QWidget& window, int width, int height, const std::optional<ChartAreaOfMainWindow>& chartArea)
{
    // Comes before the resize, which Qt holds to the minimum: shrinking from 399 to 300 under the
    // old minimum would stop at 399.
    window.setMinimumHeight(height);
    window.resize(width, height);
    if (chartArea) window.move(chartArea->chartPanelLeft, chartArea->mainWindowHeight - height);
}

}  // namespace korvan::chartloading
