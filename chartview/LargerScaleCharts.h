#pragma once
// The chart data sets of a check pass, for the rule that one hazard is one finding: where data
// sets of several scales chart the same water, an object counts only from the largest-scale
// data set that covers the place where the check meets it.

#include <map>
#include <memory>
#include <vector>

#include "chartview/MapViewTypes.h"
#include "outside/chartengine/store/Records.h"

namespace ce {
class ChartObject;
}

namespace korvan::chartview {

class LargerScaleCharts {
public:
    // Reads the data sets of the databases once (each data set's rectangle, coverage and
    // compilation scale); a database that cannot be read adds none.
    explicit LargerScaleCharts(const std::vector<std::shared_ptr<ce::Database>>& databases);

    // Whether the object's place on the checked outline lies in the coverage of a data set of
    // larger scale (smaller scale denominator) than the object's own. An object whose data set
    // is not among those read, or without a scale, is never charted larger.
    bool ChartedLarger(const ce::ChartObject& object, const std::vector<GeoPoint>& outline, double safetyDepth) const;
    // The same for a position and the denominator of its data set.
    bool ChartedLarger(const GeoPoint& at, uint32_t scale) const;

private:
    std::vector<ce::DataSetRecord> sets_;                              // by scale, largest first
    std::map<std::pair<const ce::Database*, ce::GeoId>, uint32_t> scales_;  // data set -> denominator
};

}  // namespace korvan::chartview
