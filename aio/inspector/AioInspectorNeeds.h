#pragma once
// What the overlay's inspector window needs of the main window: the main chart view, the
// main window's height and panel layout, its display refresh countdown, the chart query
// position and the chart object inspector, and the chart colour scheme. The main window
// implements it; tests pass their own.

#include <cstdint>
#include <optional>
#include <vector>

#include "chartview/MapViewTypes.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartview {
class MapView;
}

namespace navtor {

class MainWindowForAioInspector {
public:
    virtual ~MainWindowForAioInspector() = default;
    // Null while the main chart view does not exist.
    virtual korvan::chartview::MapView* MainView() const = 0;
    // The main window's height in pixels; the inspector sits at its bottom.
    virtual int MainWindowHeight() const = 0;
    // TForm1::LayoutPanels.
    virtual void LayoutPanels() = 0;
    // TForm1::DisplayRefreshCountdown: the chart is redrawn when the one-second tick counts it
    // down to 0.
    virtual void SetDisplayRefreshCountdown(int32_t seconds) = 0;
    // TForm1::ChartQueryPosition.
    virtual void SetChartQueryPosition(const ce::GeoPoint& at) = 0;
    // The chart object inspector shown with the objects, and the inspected chart position set.
    virtual void ShowChartObjects(const std::vector<korvan::chartview::goGUID>& objects, const ce::GeoPoint& at) = 0;
    // The chart manager's colour scheme (0..4); none without a chart manager.
    virtual std::optional<int32_t> ColourScheme() const = 0;
};

}  // namespace navtor
