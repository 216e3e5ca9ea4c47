/*
 * Turns plain inputs into flags of the notice record, overwriting the fields concerned on each
 * call so that a condition that has ended is cleared.
 */
#include "chartmanager/NoticeConditions.h"

#include "chartmanager/DatePeriods.h"

namespace korvan::chartmanager {

bool DisplayNotRealTime(int32_t dateDepItem, double start, double stop, double today)
{
    const bool fixedRange = dateDepItem == kDateDepRouteRange || dateDepItem == kDateDepCustomRange;
    // Both ends count as inside: for 45000 to 45010, day 45010 gives false and 45011 gives true.
    return fixedRange && (today < start || today > stop);
}

void KeepChartConditions(const ChartConditionInputs& in, SrnNoticeStates& record)
{
    record.NonEcdisPresentation = in.encShown && in.int1Presentation;
    record.NonEncData = in.nonEncShown;
    record.NotRealTime = DisplayNotRealTime(in.dateDepItem, in.dateDepStart, in.dateDepStop, in.today);
    record.UpdateReview = in.updateReviewItem != kUpdateReviewOff;
    record.UpdateReviewCustom = in.updateReviewItem == kUpdateReviewCustom;
    record.RelativeVectors = in.relativeVectors;
    record.EcsMode = in.ecsMode;
}

void KeepMonitorConditions(int32_t reported, std::optional<int32_t> calibrated, SrnNoticeStates& record)
{
    // With 80 calibrated, 81 sets brighter, 79 sets darker and 80 clears both.
    record.UncalibratedBrighter = calibrated && reported - *calibrated >= 1;
    record.UncalibratedDarker = calibrated && reported < *calibrated;
}

}  // namespace korvan::chartmanager
