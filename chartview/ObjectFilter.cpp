#include "chartview/ObjectFilter.h"

#include <algorithm>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PiracyCodes.h"
#include "viewinggroups/ObjectClassFilter.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

namespace {
// Dam, gate, log pond: their lines and areas stay visible under the class filter.
constexpr int32_t kKeptLinesAndAreas[] = {38, 61, 80};
constexpr int32_t kPrimitivePoint = 1;
}  // namespace

HRESULT FilterObject(const ObjectFilterSettings& s, bool stopped, const ce::ChartObject* object, int32_t& result,
                     std::atomic<int32_t>& filteredCount)
{
    if (stopped) {
        result = ce::kFilterStop;
        return S_OK;
    }
    if (!object) return E_INVALIDARG;
    const int32_t code = object->classCode();
    if (code == kClassDatedObject && !s.dateFilterOn) {
        result = ce::kFilterHide;  // the piracy layer is off
        return S_OK;
    }
    if (!s.classFilterActive && !s.dateFilterOn) return S_OK;
    if (s.classFilterActive) {
        const int32_t v = TMapObjectClassFilter::Get(s.objectClassFilter, code);
        // Only the two override values act; any other value leaves the decision as it is.
        if (v == viewinggroups::kClassFilterShow) {
            result = ce::kFilterShow;
        } else if (v == viewinggroups::kClassFilterHide) {
            const bool kept = std::find(std::begin(kKeptLinesAndAreas), std::end(kKeptLinesAndAreas), code) != std::end(kKeptLinesAndAreas) &&
                              object->primitive() != kPrimitivePoint;
            result = kept ? ce::kFilterShow : ce::kFilterHide;
        }
    }
    if (code == kClassDatedObject && result == ce::kFilterShow && s.dateFilterOn)
        result = IsDatedObjectShown(s, *object, filteredCount) ? ce::kFilterShow : ce::kFilterHide;
    return S_OK;
}

bool IsDatedObjectShown(const ObjectFilterSettings& s, const ce::ChartObject& object, std::atomic<int32_t>& filteredCount)
{
    bool shown = true;
    korvan::win::Variant v;
    double date = 0;
    // The incident's day: an incident of the period's last day is within it, whatever its time.
    const bool dated = object.attribute(ce::kPiracyAttrDate, v) == S_OK && v.ToDouble(date) == S_OK;
    if (dated && (date < s.dateFrom || date > s.dateTo)) shown = false;
    int32_t type = 0;
    if (shown && object.attribute(ce::kPiracyAttrType, v) == S_OK && v.ToInt32(type) == S_OK) {
        const uint16_t t = uint16_t(type);
        shown = t >= 1 && t <= 8 && s.typeShown[t - 1];
    }
    if (shown) ++filteredCount;
    return shown;
}

}  // namespace korvan::chartview
