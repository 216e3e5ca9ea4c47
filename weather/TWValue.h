#pragma once
// One weather value at a position, or the description of a cyclone there: what the cursor and
// point information show.

#include <cstdint>
#include <string>

namespace korvan::weather {

struct TWValue {
    int32_t Type = 0;          // parameter class
    std::string LongName;
    std::string ShortName;     // padded with blanks
    std::string ValueText;     // the value with its unit
    std::string FullText;      // with direction and period; a cyclone's whole description
    double Value = 0;          // in the class's value unit (hPa, °C, m/s, knots for currents, ...);
                               // a cyclone's number of lines
    double Direction = 0;      // degrees
    double Period = 0;         // seconds
    int32_t Units = 0;         // unit code of the class
    bool Active = false;       // the class's layer is switched on
};

}  // namespace korvan::weather
