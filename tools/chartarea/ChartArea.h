#pragma once
// A chart database's data sets and the area they cover together, in degrees.

#include <memory>
#include <vector>

namespace ce {
class Database;
class DataSet;
}

namespace korvan::chartarea {

struct DegreeArea {
    double west = 180, south = 90, east = -180, north = -90;
};

// Every data set of the database; throws std::runtime_error when it cannot list them or holds none.
std::vector<std::shared_ptr<ce::DataSet>> ChartDataSets(const std::shared_ptr<ce::Database>& db);
DegreeArea CoveredArea(const std::vector<std::shared_ptr<ce::DataSet>>& sets);

}  // namespace korvan::chartarea
