#pragma once
// The description of a tropical cyclone at a chart position, as the cursor information shows
// it: its kind and name, the time of its track point, its WMO header, course, speed, greatest
// wind and gust, one line each for the items the weather layer answered.

#include <optional>
#include <string>

#include "weather/TWValue.h"

namespace korvan::weather {

struct CycloneItems {
    std::optional<double> time;        // OLE date
    std::optional<int32_t> pointKind;  // 2 forecast, 3 observed, 4 interpolated
    std::string name;
    std::optional<double> course, speed, maxWind, maxGust;  // degrees, m/s
    std::optional<int32_t> category;
    std::string wmoHeader;
};

// FullText and Value (its number of lines) of the cyclone record; speeds in the unit code
// `units` (128 m/s, 64 mph, knots for any other).
void DescribeCyclone(const CycloneItems& items, int32_t units, TWValue& record);

}  // namespace korvan::weather
