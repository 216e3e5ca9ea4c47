#pragma once
// One chart database as the chart manager lists it (ChartViewsForCore::ChartDatabases).

#include <string>

namespace korvan::core {

struct ChartDatabaseEntry {
    std::string name;
    std::string displayText;
};

}  // namespace korvan::core
