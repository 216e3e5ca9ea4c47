#pragma once
// The drawing of the weather layer into a chart drawing: what the drawing's properties ask for
// (the forecast time, the values, lines and areas of each class, the alarm expression) painted
// from the layer's data at that time: areas first, then lines, then the point symbols and
// numbers, so that symbols stay readable over every area.

#include <map>
#include <string>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/weather/LayerData.h"

namespace ce::weather {

// Presentation bits of a class, as the drawing properties give them.
enum Presentation : int32_t { kShowValues = 1, kShowLines = 2, kShowArea = 4 };

struct DrawOrder {
    bool hasTime = false;
    double timeUtc = 0;
    std::vector<std::pair<int32_t, int32_t>> classes;  // class, presentation bits; in first-named order
    std::string expression;
};

// The order of a drawing's properties (times given in the layer's time base, `offsetDays`
// ahead of UTC).
DrawOrder readDrawOrder(const LayerProperties& properties, double offsetDays);

void paintWeather(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& viewProperties,
                  const LayerData& data, const DrawOrder& order);

}  // namespace ce::weather
