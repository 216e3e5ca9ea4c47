#pragma once
// The chart data sets of a check pass, for the rule that one hazard is one finding: where data
// sets of several scales chart the same water, an object counts only from the largest-scale
// data set that covers the place where the check meets it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "chartview/MapViewTypes.h"
#include "outside/chartengine/store/Records.h"

namespace ce {
class ChartObject;
}

namespace korvan::chartview {

// The rectangle round a check outline's points, its longitudes a run east from its western edge
// (so an outline across the 180th meridian stays small).
struct OutlineRect {
    uint32_t west = 0, width = 0;
    int32_t south = 0, north = 0;
    bool holds(const GeoPoint& p) const { return p.lat >= south && p.lat <= north && uint32_t(p.lon) - west <= width; }
};

class LargerScaleCharts {
public:
    // Reads the data sets of the databases once (each data set's rectangle, coverage and
    // compilation scale); a database that cannot be read adds none.
    explicit LargerScaleCharts(const std::vector<std::shared_ptr<ce::Database>>& databases);

    // The data sets that reach one check outline (the zone or a route piece, its points as the
    // check has them), sorted out once for all the objects found in it.
    class Outline {
    public:
        // Whether the place where the object meets the outline lies in the coverage of a data
        // set of larger scale (smaller scale denominator) than the object's own. The object is
        // one the check found in the outline. Where no such data set's rectangle meets the
        // outline, the answer is no and the object's geometry is not read; where one's coverage
        // holds the whole outline, it is yes, wherever the object meets it. An object whose data
        // set is not among those read, or without a scale, is never charted larger.
        bool ChartedLarger(const ce::ChartObject& object, double safetyDepth) const;

    private:
        friend class LargerScaleCharts;
        struct Reaching {
            const ce::DataSetRecord* set;
            // Its coverage holds every point of the outline, alone or with those of larger
            // scale before it.
            bool holdsOutline;
        };
        const LargerScaleCharts* charts_ = nullptr;
        std::vector<GeoPoint> outline_;
        OutlineRect box_;  // round the outline's points
        std::vector<Reaching> reaching_;  // the data sets whose rectangles meet the outline, largest scale first
    };
    Outline Around(const std::vector<GeoPoint>& outline) const;

    // Whether the position lies in the coverage of a data set of larger scale than `scale`.
    bool ChartedLarger(const GeoPoint& at, uint32_t scale) const;

private:
    std::vector<ce::DataSetRecord> sets_;                              // by scale, largest first
    std::vector<bool> beyondBounds_;                                   // per set: coverage outside its rectangle
    std::map<std::pair<const ce::Database*, ce::GeoId>, uint32_t> scales_;  // data set -> denominator
};

}  // namespace korvan::chartview
