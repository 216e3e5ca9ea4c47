#include "tools/chartarea/ChartArea.h"

#include <algorithm>
#include <stdexcept>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartarea {

std::vector<std::shared_ptr<ce::DataSet>> ChartDataSets(const std::shared_ptr<ce::Database>& db)
{
    std::vector<std::shared_ptr<ce::DataSet>> sets;
    std::shared_ptr<ce::DataSetIterator> it;
    if (db->dataSets(it) != 0) throw std::runtime_error("cannot list the chart's data sets");
    for (;;) {
        std::shared_ptr<ce::DataSet> set;
        uint32_t got = 0;
        it->next(1, &set, &got);
        if (got == 0) break;
        sets.push_back(set);
    }
    if (sets.empty()) throw std::runtime_error("the chart database holds no chart");
    return sets;
}

DegreeArea CoveredArea(const std::vector<std::shared_ptr<ce::DataSet>>& sets)
{
    DegreeArea a;
    for (const auto& set : sets) {
        const ce::GeoRect r = set->record().info.bounds;
        a.west = std::min(a.west, ce::geo::nrm2deg(r.west));
        a.east = std::max(a.east, ce::geo::nrm2deg(r.east));
        a.south = std::min(a.south, ce::geo::nrm2deg(r.south));
        a.north = std::max(a.north, ce::geo::nrm2deg(r.north));
    }
    return a;
}

}  // namespace korvan::chartarea
