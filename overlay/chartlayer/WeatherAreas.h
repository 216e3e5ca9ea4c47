#pragma once
// The weather areas drawn into the chart image while the main view shows 1:500 000 or smaller:
// the forecast model's coverage (everything outside it hatched, its edges drawn thick) and the
// download area the officer chose (hatched inside). Each rectangle is given by its chart
// corners; on the screen the north-east corner may lie left of the south-west one, when the
// area crosses the date line, or on the same x, when it spans every longitude. Main thread only.

#include <QPainter>
#include <QRect>

#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// Below this scale denominator no weather area is drawn.
inline constexpr double kWeatherAreaScaleFrom = 500000;

struct WeatherAreasToDraw {
    std::optional<ce::GeoRect> modelCoverage;  // the weather window's product coverage
    std::optional<ce::GeoRect> downloadArea;   // the selected download area
};

// Draws `areas` into `chartImage` through the main view; `chartArea` is the chart drawing area.
void PaintWeatherAreas(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                       const QRect& chartArea, const WeatherAreasToDraw& areas);

}  // namespace korvan::overlay
