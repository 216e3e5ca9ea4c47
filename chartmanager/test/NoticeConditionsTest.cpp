/*
 * Checks the pure rules that turn chart settings and monitor readings into notice flags.
 * DisplayNotRealTime judges the date range against a given day, and the two Keep functions write
 * their results into a record the caller owns. Since today is passed in as a plain day number, the
 * results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/NoticeConditions.h"

using namespace korvan::chartmanager;

namespace {

constexpr double kToday = 46000;

}  // namespace

TEST(NoticeConditions, TheDisplayIsNotRealTimeOnlyForAFixedRangeWithoutToday)
{
    struct Case {
        const char* legend;
        int32_t item;
        double start, stop;
        bool notRealTime;
    };
    // Both ends of a range count as inside it: a range that starts or ends on 46000 still includes
    // today, while one ending on 45999 does not. The preset item carries dates wholly in the past
    // and still gives false, because the dates matter only for the custom and route items.
    const Case cases[] = {
        {"custom range around today", kDateDepCustomRange, kToday - 3, kToday + 3, false},
        {"custom range starting today", kDateDepCustomRange, kToday, kToday + 3, false},
        {"custom range ending today", kDateDepCustomRange, kToday - 3, kToday, false},
        {"custom range in the past", kDateDepCustomRange, kToday - 9, kToday - 1, true},
        {"custom range in the future", kDateDepCustomRange, kToday + 1, kToday + 9, true},
        {"route range in the past", kDateDepRouteRange, kToday - 9, kToday - 2, true},
        {"a preset from today, stale dates", 3, kToday - 9, kToday - 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(DisplayNotRealTime(c.item, c.start, c.stop, kToday), c.notRealTime);
    }
}

TEST(NoticeConditions, TheChartConditionsFollowTheChartsAndTheSettings)
{
    SrnNoticeStates record;
    // Set beforehand to show that KeepChartConditions leaves flags it does not own as it found
    // them.
    record.HighlightsOff = true;  // not the chart status pass's
    ChartConditionInputs in;
    in.today = kToday;
    KeepChartConditions(in, record);
    EXPECT_FALSE(record.NonEcdisPresentation || record.NonEncData || record.NotRealTime || record.UpdateReview ||
                 record.UpdateReviewCustom || record.RelativeVectors || record.EcsMode);
    EXPECT_TRUE(record.HighlightsOff);

    in.int1Presentation = true;
    KeepChartConditions(in, record);
    EXPECT_FALSE(record.NonEcdisPresentation) << "paper-chart symbols without an ENC on screen";
    // The presentation flag needs both the paper-chart symbols and an ENC on screen; the symbols
    // alone left it false above.
    in.encShown = in.nonEncShown = true;
    in.updateReviewItem = 4;
    in.relativeVectors = in.ecsMode = true;
    in.dateDepItem = kDateDepCustomRange;
    // Both ends are yesterday, 45999, so the range leaves out today.
    in.dateDepStart = in.dateDepStop = kToday - 1;
    KeepChartConditions(in, record);
    EXPECT_TRUE(record.NonEcdisPresentation);
    EXPECT_TRUE(record.NonEncData);
    EXPECT_TRUE(record.NotRealTime);
    EXPECT_TRUE(record.UpdateReview);
    EXPECT_FALSE(record.UpdateReviewCustom);
    EXPECT_TRUE(record.RelativeVectors);
    EXPECT_TRUE(record.EcsMode);

    // A custom review raises the general flag as well as its own, whereas item 4 raised only the
    // general one.
    in.updateReviewItem = kUpdateReviewCustom;
    KeepChartConditions(in, record);
    EXPECT_TRUE(record.UpdateReview && record.UpdateReviewCustom);
}

TEST(NoticeConditions, TheMonitorIsUncalibratedAboveOrBelowItsSchemesBrightness)
{
    struct Case {
        int32_t reported;
        std::optional<int32_t> calibrated;
        bool brighter, darker;
    };
    // The comparison has no tolerance: 241 against 240 is already brighter and 239 already darker.
    // Without a calibrated value neither flag is raised, even at 255.
    const Case cases[] = {
        {240, 240, false, false}, {241, 240, true, false}, {239, 240, false, true},
        {0, 85, false, true},     {255, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        SrnNoticeStates record;
        KeepMonitorConditions(c.reported, c.calibrated, record);
        EXPECT_EQ(record.UncalibratedBrighter, c.brighter);
        EXPECT_EQ(record.UncalibratedDarker, c.darker);
    }
}
