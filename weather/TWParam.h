#pragma once
// One class's layer settings as the weather window (and the weather routing client) see them.

#include <cstdint>
#include <string>

namespace korvan::weather {

struct TWParam {
    int32_t Type = 0;    // the class
    std::string Name;    // its layer name
    int32_t Units = 0;
    bool Active = false;
    bool ShowArea = false, ShowLines = false, ShowValues = false;
    bool PointSymbol = false;  // point symbol mode 1
    bool Present = false;      // filled from the loaded data
    bool CanArea = false, CanLines = false, CanValues = false, CanPointSymbol = false;
};

}  // namespace korvan::weather
