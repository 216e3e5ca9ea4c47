#pragma once
// A danger object found by the danger and route checks of a chart view: two texts and a list
// of values.

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::core {

struct TDangerObject {
    std::string name;
    std::string description;
    std::vector<int32_t> values;
};

}  // namespace korvan::core
