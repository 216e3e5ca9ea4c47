/*
 * Checks TTAstro through the calls its users make: Init, then SetPosition, then UpdateAstro, after
 * which Events holds the changes of the sun's state in time order. Event times are days relative
 * to the start passed in, so the tests add the start before they compare with a calendar time. The
 * cases cover a middle latitude, two starts on one day, the polar day and night, and the refusals.
 */
#include "tides/TTAstro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/win/Com.h"

namespace korvan::tides {
namespace {

// The result of the encoding is dereferenced unchecked, so only valid dates may be passed.
double At(int y, int mo, int d, int h = 0, int mi = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, 0, 0}); }

std::vector<int32_t> Kinds(const TTAstro& astro)
{
    std::vector<int32_t> kinds;
    for (const TTAstroEvent& e : astro.Events) kinds.push_back(e.Kind);
    return kinds;
}

TEST(TTAstroTest, AMidLatitudeDayRunsThroughBothTwilightsEachWay)
{
    TTAstro astro;
    ASSERT_TRUE(astro.Init());
    ASSERT_TRUE(astro.SetPosition(50.0, -1.0));
    const double start = At(2025, 3, 20, 10, 30);
    ASSERT_TRUE(astro.UpdateAstro(start, 7.0, 0.0));
    // The calculation begins at noon of the day before the start, whatever the start's time of
    // day.
    EXPECT_EQ(astro.FirstDay, At(2025, 3, 19, 12));
    // Nine days from the day before the start day, six changes each.
    ASSERT_EQ(astro.Events.size(), 54u);
    EXPECT_TRUE(std::is_sorted(astro.Events.begin(), astro.Events.end()));
    const std::vector<int32_t> kinds = Kinds(astro);
    const std::vector<int32_t> day(kinds.begin(), kinds.begin() + 6);
    // Each kind is the state that begins at the event, so a day that starts in the night runs up
    // to daylight and back to night.
    EXPECT_EQ(day, (std::vector<int32_t>{kNauticalTwilight, kCivilTwilight, kDaylight, kCivilTwilight, kNauticalTwilight, kNight}));
    EXPECT_LT(astro.Events.front().Time, -1.0 + 0.5);  // dawn of the day before the start day
    // The events go past the seven days asked for: the ninth day's evening lies after 27 March
    // 10:30, which is start + 7.
    EXPECT_GT(astro.Events.back().Time, 7.0);
    // Sunrise on the start day near 06:05 UTC, given relative to the start.
    EXPECT_NEAR(astro.Events[8].Time + start, At(2025, 3, 20, 6, 5), 10.0 / 1440.0);
}

TEST(TTAstroTest, TheStartsTimeOfDayMovesOnlyTheRelativeTimes)
{
    TTAstro early, late;
    ASSERT_TRUE(early.Init() && late.Init());
    ASSERT_TRUE(early.SetPosition(38.98, -76.48) && late.SetPosition(38.98, -76.48));
    const double midnight = At(2025, 6, 1), lastMinute = At(2025, 6, 1, 23, 59);
    ASSERT_TRUE(early.UpdateAstro(midnight, 7.0, 5.0));
    ASSERT_TRUE(late.UpdateAstro(lastMinute, 7.0, 5.0));
    ASSERT_EQ(early.Events.size(), late.Events.size());
    for (size_t i = 0; i < early.Events.size(); ++i) {
        // Adding each start back gives the same absolute times; 1e-9 day is about 0.1 ms and
        // leaves room for rounding only.
        EXPECT_NEAR(early.Events[i].Time + midnight, late.Events[i].Time + lastMinute, 1e-9);
        EXPECT_EQ(early.Events[i].Kind, late.Events[i].Kind);
    }
}

TEST(TTAstroTest, PolarDayAndNightGiveOneStateAtEachMidnight)
{
    TTAstro astro;
    ASSERT_TRUE(astro.Init());
    ASSERT_TRUE(astro.SetPosition(89.0, 0.0));
    const double summer = At(2025, 6, 21, 12);
    ASSERT_TRUE(astro.UpdateAstro(summer, 7.0, 0.0));
    // With no change of state all week, one event per midnight remains, from 20 to 28 June.
    ASSERT_EQ(astro.Events.size(), 9u);
    for (size_t i = 0; i < astro.Events.size(); ++i) {
        EXPECT_EQ(astro.Events[i].Kind, kDaylight);
        EXPECT_DOUBLE_EQ(astro.Events[i].Time + summer, At(2025, 6, 20) + static_cast<double>(i));
    }
    ASSERT_TRUE(astro.UpdateAstro(At(2025, 12, 21, 12), 7.0, 0.0));
    // A polar night: the upper limb's state drops at the first midnight and night follows at
    // once; from then on night at every midnight, never twilight again.
    ASSERT_EQ(astro.Events.size(), 10u);
    EXPECT_EQ(astro.Events[0].Time, astro.Events[1].Time);
    EXPECT_EQ(astro.Events[0].Kind, kCivilTwilight);
    const std::vector<int32_t> kinds = Kinds(astro);
    // Nine nights and the one civil twilight make up the ten events.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNight), 9);
}

TEST(TTAstroTest, RefusesBeforeInitAndClearKeepsStartAndError)
{
    TTAstro astro;
    // An event placed by hand shows below that a refused call leaves Events alone.
    astro.Events.push_back({0.5, kNight});
    EXPECT_FALSE(astro.SetPosition(50.0, 0.0));
    EXPECT_EQ(astro.LastError, "TTAstro::SetPosition failed, astro calculation not initialized");
    EXPECT_FALSE(astro.UpdateAstro(At(2025, 1, 1), 7.0, 0.0));
    EXPECT_EQ(astro.LastError, "TTAstro::UpdateAstro failed, astro calculation not initialized");
    EXPECT_EQ(astro.Events.size(), 1u);
    ASSERT_TRUE(astro.Init());
    // No latitude lies beyond 90 degrees, so the position is refused although Init has succeeded.
    EXPECT_FALSE(astro.SetPosition(95.0, 0.0));
    EXPECT_EQ(astro.LastError, "TTAstro::SetPosition failed to configure astro calculation position");
    ASSERT_TRUE(astro.SetPosition(50.0, 0.0));
    ASSERT_TRUE(astro.UpdateAstro(At(2025, 1, 1), 7.0, 0.0));
    astro.Clear();
    EXPECT_TRUE(astro.Events.empty());
    EXPECT_EQ(astro.Latitude, 0.0);
    EXPECT_EQ(astro.Start, At(2025, 1, 1));
    // The text is still that of the refused 95 degrees: neither the later successful calls nor
    // Clear empty LastError.
    EXPECT_EQ(astro.LastError, "TTAstro::SetPosition failed to configure astro calculation position");
}

}  // namespace
}  // namespace korvan::tides
