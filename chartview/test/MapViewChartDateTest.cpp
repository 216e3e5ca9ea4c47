// The chart date of a view: the two display dates become view properties 13 and 63; a new day
// redraws the view, a later time of the same day does not (it is set once a second, and a
// redraw each time would abort every drawing longer than a second).
#include <gtest/gtest.h>

#include <atomic>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

TEST(MapViewChartDate, TheDatesBecomePropertiesAndANewDayRedraws)
{
    const std::shared_ptr<ce::Database> db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ViewHarness h;
    EXPECT_EQ(h.view.displayDate1(), 0.0) << "0 until set";
    h.start(db, firstCellCentre(*db), 30000);
    ASSERT_TRUE(h.waitForScene());
    std::atomic<int> scenes{0};
    h.view.SetLogCallback([&](int32_t code, int32_t, MapView*, int32_t, const std::string&) {
        if (code == kLogNewScene) ++scenes;
    });

    const double noon = *korvan::win::EncodeOleDate({.year = 2026, .month = 12, .day = 17, .hour = 12});
    const double later = noon + 0.5 / 86400000.0 + 2.0 / 24;  // below the millisecond: dropped
    for (int pass = 1; pass <= 2; ++pass) {  // the same dates again: nothing to redraw
        h.view.SetDisplayDate(noon, later);
        EXPECT_EQ(h.view.displayDate1(), noon);
        EXPECT_NEAR(h.view.displayDate2(), noon + 2.0 / 24, 1e-9);
        Variant first, second;
        ASSERT_EQ(h.view.GetProperty(13, &first), korvan::win::S_OK);
        ASSERT_EQ(h.view.GetProperty(63, &second), korvan::win::S_OK);
        ASSERT_NE(first.Get<double>(), nullptr);
        EXPECT_EQ(*first.Get<double>(), noon);
        EXPECT_EQ(*second.Get<double>(), h.view.displayDate2());
        ASSERT_TRUE(h.waitForScene());
        EXPECT_EQ(scenes.load(), 1) << "pass " << pass;
    }
    h.view.SetDisplayDate(noon + 1.0 / 86400, later);  // a second later, the same day
    EXPECT_EQ(h.view.displayDate1(), noon + 1.0 / 86400);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(scenes.load(), 1);
    h.view.SetDisplayDate(noon + 1, later + 1);  // the next day
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(scenes.load(), 2);
}

}  // namespace
}  // namespace korvan::chartview::test
