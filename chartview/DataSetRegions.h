#pragma once
// The screen regions of the data sets in play in one drawing pass, one per (chart database,
// data set), as the engine's regions calculator gives them for the drawing's context. A chart
// object highlighted in that pass is drawn only inside the region of its own data set.

#include <QRegion>
#include <map>
#include <memory>
#include <utility>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::chartview {

// The data sets in play, per chart database (ordered by address); an entry may hold none.
using DataSetsInPlay = std::map<const ce::Database*, std::shared_ptr<ce::DataSetIdSource>>;

class DataSetRegions {
public:
    // Resets and enumerates each iteration of `inPlay` (their positions change) and keeps the
    // region of every data set the calculator delivers for `ctx`; a data set delivered twice
    // keeps the later region. Never fails: a region not delivered is absent.
    DataSetRegions(const DataSetsInPlay& inPlay, const ce::DrawContext& ctx);

    // The region of the data set (device pixels of the drawing), or null when it has none. The
    // region stays owned by this object.
    const QRegion* GetRegion(const ce::DataSet& dataSet) const;

private:
    std::map<std::pair<const ce::Database*, ce::GeoId>, QRegion> regions_;
};

}  // namespace korvan::chartview
