/*
 * Runs the engine's regions calculator over each database's data sets and files the results by
 * database and data set, so that drawing code can look up an object's clip region.
 */
#include "chartview/DataSetRegions.h"

#include <vector>

#include "outside/chartengine/draw/RegionsCalculator.h"

namespace korvan::chartview {

namespace {

// The one regions calculator of the program.
const ce::RegionsCalculator& calculator()
{
    static const ce::RegionsCalculator instance;
    return instance;
}

}  // namespace

DataSetRegions::DataSetRegions(const DataSetsInPlay& inPlay, const ce::DrawContext& ctx)
{
    std::vector<ce::DataSetRegion> found;
    for (const auto& [database, sets] : inPlay) {
        if (!sets) continue;
        sets->reset();
        // A failed calculation skips this database alone; regions of the others are still kept.
        if (calculator().calculate(ctx, *sets, found) < 0) continue;
        for (ce::DataSetRegion& r : found) regions_[{database, r.dataSet}] = std::move(r.region);
    }
}

const QRegion* DataSetRegions::GetRegion(const ce::DataSet& dataSet) const
{
    const auto it = regions_.find({dataSet.database().get(), dataSet.id()});
    // An empty region is reported like a missing one, so callers test only for null.
    if (it == regions_.end() || it->second.isEmpty()) return nullptr;
    return &it->second;
}

}  // namespace korvan::chartview
