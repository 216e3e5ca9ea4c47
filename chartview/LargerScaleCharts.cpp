#include "chartview/LargerScaleCharts.h"

#include <algorithm>

#include "chartview/DataSetCoverage.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "viewinggroups/ObjectMeeting.h"

namespace korvan::chartview {

using korvan::win::S_OK;

LargerScaleCharts::LargerScaleCharts(const std::vector<std::shared_ptr<ce::Database>>& databases)
{
    for (const std::shared_ptr<ce::Database>& db : databases) {
        std::shared_ptr<ce::DataSetIterator> it;
        if (!db || db->dataSets(it) != S_OK || !it) continue;
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; it->next(1, &set, &got) >= 0 && got == 1 && set;) {
            const ce::DataSetRecord& r = set->record();
            if (r.info.compilationScale <= 0) continue;
            scales_[{db.get(), r.id}] = uint32_t(r.info.compilationScale);
            sets_.push_back(r);
        }
    }
    std::stable_sort(sets_.begin(), sets_.end(), [](const ce::DataSetRecord& a, const ce::DataSetRecord& b) {
        return a.info.compilationScale < b.info.compilationScale;
    });
}

bool LargerScaleCharts::ChartedLarger(const GeoPoint& at, uint32_t scale) const
{
    for (const ce::DataSetRecord& r : sets_) {
        if (uint32_t(r.info.compilationScale) >= scale) break;
        if (IsInDatasetCoverage(r, at)) return true;
    }
    return false;
}

bool LargerScaleCharts::ChartedLarger(const ce::ChartObject& object, const std::vector<GeoPoint>& outline,
                                      double safetyDepth) const
{
    const auto scale = scales_.find({object.database().get(), object.record().dataSet});
    if (scale == scales_.end()) return false;
    GeoPoint at{};
    if (!viewinggroups::IntersectRouteLegWithObject(outline, &object, safetyDepth, at)) return false;
    return ChartedLarger(at, scale->second);
}

}  // namespace korvan::chartview
