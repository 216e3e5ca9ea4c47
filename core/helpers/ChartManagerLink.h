#pragma once
// What the core reads of the chart manager: its chart databases in order. The chart manager
// registers the hook when it is created and clears it when it goes; unset means no chart
// manager.

#include <functional>
#include <string>
#include <vector>

namespace korvan::core {

struct ChartDatabaseEntry {
    std::string name;
    std::string displayText;
};

std::function<std::vector<ChartDatabaseEntry>()>& ChartDatabaseList();

}  // namespace korvan::core
