#pragma once
// The weather graph's records: one row of the graph page's parameter grid, with the series it
// stands for and their values at the last chart position asked for, and one point of a time
// series along a route. Also used by the weather routing client.

#include <cstdint>
#include <string>

namespace korvan::weather {

struct TWGraphParam {
    int32_t Class1 = 0, Attribute1 = 0;  // the main value
    std::string Text1;
    int32_t Class2 = 0, Attribute2 = 0;  // the direction, with CurveCount 2 or more
    std::string Text2;
    int32_t Class3 = 0, Attribute3 = 0;  // the wave period, with CurveCount 3
    std::string Text3;
    std::string Name;      // the row's label
    std::string UnitName;  // short name of the display unit
    int32_t CurveCount = 0;  // 1-3; 0 for the two switch rows "(Rel.Dir)" and "(Periods)"
    bool Shown = false;
    // Value1 in the display unit, Value2 and Value3 in the layer's base unit; the largest
    // double where the layer has none. Value1 of the alarm zone row is the alarm verdict.
    double Value1 = 0, Value2 = 0, Value3 = 0;
};

// One point of a time series: an OLE date and a value in the layer's base unit (the largest
// double where the layer had none). Packed as 16 bytes for the graph's array provider.
struct s_TimeSeriesPoint {
    double Time = 0;
    double Value = 0;
};
static_assert(sizeof(s_TimeSeriesPoint) == 16);

}  // namespace korvan::weather
