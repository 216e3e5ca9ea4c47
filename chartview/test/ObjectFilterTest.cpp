/*
 * Checks how FilterObject decides whether a chart object is shown, and that a class filter set on
 * a live view also reaches its light query. The callback tests build bare chart objects in memory
 * and call FilterObject directly, without a view. They read its answer from a result that the
 * caller seeds first, so an untouched result is an answer of its own. The last test goes through a
 * whole view with real chart data instead, and is skipped where that data is absent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <chrono>

#include "chartview/ObjectFilter.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/store/DataSet.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

using korvan::win::Variant;

// The member order matters: the database is opened inside the temporary folder, so the folder is
// built first and destroyed last. Each test gets a new fixture, so the count starts at 0.
class FilterCallback : public ::testing::Test {
protected:
    // Each call takes the next number for its id, so no two objects in a test share one.
    ce::ChartObject object(int32_t classCode, int32_t primitive, std::vector<ce::AttributeValue> attributes = {})
    {
        ce::ObjectRecord o;
        o.id = ce::makeObjectId(550, next++, 1, "XX000001");
        o.classCode = classCode;
        o.primitive = primitive;
        o.attributes = std::move(attributes);
        return ce::ChartObject(db, o);
    }
    // Seeds the result with a marker and returns what is left, so a test can tell "shown by the
    // filter" from "no opinion". The return code is 0 in both cases.
    int32_t answer(const ObjectFilterSettings& s, const ce::ChartObject& o, bool stopped = false)
    {
        int32_t result = kUntouched;
        EXPECT_EQ(FilterObject(s, stopped, &o, result, count), 0);
        return result;
    }
    // Must differ from the engine's show, hide and stop values, or an untouched result would pass
    // for a decision.
    static constexpr int32_t kUntouched = 7;
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = ce::Database::open(home / "charts" / "x", true, "x");
    std::atomic<int32_t> count{0};
    uint32_t next = 1;
};

TEST_F(FilterCallback, ClassFilterKeepsLinesAndAreasOfDams)
{
    ObjectFilterSettings s;
    EXPECT_EQ(answer(s, object(38, 1)), kUntouched);  // no filter: the engine's default stands
    // The stop flag gives an answer even when no filter is set.
    EXPECT_EQ(answer(s, object(38, 1), true), ce::kFilterStop);
    s.classFilterActive = true;
    TMapObjectClassFilter::SlotOf(s.objectClassFilter, 38) = -1;
    TMapObjectClassFilter::SlotOf(s.objectClassFilter, 75) = -1;
    TMapObjectClassFilter::SlotOf(s.objectClassFilter, 42) = 1;
    EXPECT_EQ(answer(s, object(38, 1)), ce::kFilterHide);
    EXPECT_EQ(answer(s, object(38, 2)), ce::kFilterShow);
    EXPECT_EQ(answer(s, object(38, 3)), ce::kFilterShow);
    EXPECT_EQ(answer(s, object(75, 1)), ce::kFilterHide);
    EXPECT_EQ(answer(s, object(42, 3)), ce::kFilterShow);
    EXPECT_EQ(answer(s, object(43, 3)), kUntouched);
    // Values other than +1 and -1 switch the filter on but change no object.
    TMapObjectClassFilter::SlotOf(s.objectClassFilter, 42) = 2;
    TMapObjectClassFilter::SlotOf(s.objectClassFilter, 75) = -2;
    EXPECT_EQ(answer(s, object(42, 3)), kUntouched);
    EXPECT_EQ(answer(s, object(75, 1)), kUntouched);
    int32_t r = 0;
    EXPECT_EQ(FilterObject(s, false, nullptr, r, count), korvan::win::E_INVALIDARG);
}

TEST_F(FilterCallback, DatedObjectsWithinTheWindowAndOfShownTypes)
{
    const double today = korvan::win::OleDateFromTime(std::chrono::system_clock::now());
    ObjectFilterSettings s;
    s.dateFilterOn = true;
    s.dateFrom = today - 84;
    s.dateTo = today + 1;
    // Starts from show, so a hide must have been written by the call, while a show may be the seed
    // left alone.
    auto dated = [&](double date, int32_t type) {
        int32_t result = ce::kFilterShow;
        const auto o = object(kClassDatedObject, 1, {{86, Variant(date)}, {58603, Variant(type)}});
        FilterObject(s, false, &o, result, count);
        return result;
    };
    EXPECT_EQ(dated(today - 85, 1), ce::kFilterHide);
    EXPECT_EQ(dated(today, 1), ce::kFilterShow);
    EXPECT_EQ(dated(today, 9), ce::kFilterHide);
    // Types count from 1 and the array from 0: index 2 switches type 3.
    s.typeShown[2] = false;
    EXPECT_EQ(dated(today, 3), ce::kFilterHide);
    EXPECT_EQ(count.load(), 1);  // the one shown

    // The period ends on a day at 00:00: an incident of that day's morning is within it by its
    // day (attribute 86), whatever its time (attribute 169).
    s.typeShown[2] = true;
    const double day = std::floor(today);
    s.dateTo = day;
    const auto timed = [&](double time) {
        int32_t result = ce::kFilterShow;
        const auto o = object(kClassDatedObject, 1, {{86, Variant(std::floor(time))}, {169, Variant(time)}, {58603, Variant(3)}});
        FilterObject(s, false, &o, result, count);
        return result;
    };
    // 10:30 on the last day: the time is past dateTo, but its whole day equals dateTo.
    EXPECT_EQ(timed(day + 10.5 / 24), ce::kFilterShow);
    EXPECT_EQ(timed(day + 1 + 10.5 / 24), ce::kFilterHide) << "the next day";
    EXPECT_EQ(timed(day), ce::kFilterShow) << "at 00:00: within";
    EXPECT_EQ(timed(day - 1 + 23.0 / 24), ce::kFilterShow);
}

TEST_F(FilterCallback, PiracyIncidentsAreHiddenWhileThePiracyLayerIsOff)
{
    ObjectFilterSettings s;  // the piracy-layer flag clear, no class filter
    const double today = korvan::win::OleDateFromTime(std::chrono::system_clock::now());
    EXPECT_EQ(answer(s, object(kClassDatedObject, 1, {{86, Variant(today)}, {58603, Variant(1)}})), ce::kFilterHide);
    EXPECT_EQ(answer(s, object(42, 1)), kUntouched) << "other objects as the engine has them";
    EXPECT_EQ(count.load(), 0);
}

TEST(ObjectClassFilter, HiddenLightsAreNeitherFoundNorCollected)
{
    auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ViewHarness h;
    h.start(db, firstCellCentre(*db), 30000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    // Without lights here, the empty list after filtering would prove nothing.
    ASSERT_FALSE(lights.empty());
    TMapObjectClassFilter filter;
    TMapObjectClassFilter::SlotOf(filter, 75) = -1;
    h.view.SetObjectClassFilter(&filter);
    EXPECT_TRUE(h.view.classFilterActive());
    // No wait for a new scene comes before this query, so the filter must already apply.
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    EXPECT_TRUE(lights.empty());
    ASSERT_TRUE(h.waitForScene());
}

}  // namespace
}  // namespace korvan::chartview::test
