// The anti-grounding result list of a route check: marks, limits, made rows and order.
#include <gtest/gtest.h>

#include <memory>

#include "alerts/windows/test/DangerResults.h"
#include "alerts/windows/AntiGroundingResults.h"

namespace korvan::alerts {
namespace {

using test::Result;

// A route of five waypoints, index 0 to 4, and so four legs, index 0 to 3. It is made anew for
// each test because Build writes its marks into the waypoints.
struct RouteResults : ::testing::Test {
    void SetUp() override
    {
        route = std::make_unique<core::R_typ>();
        route->count = 5;
    }
    // The filter accepts every record, so whatever is left out of the list was dropped by
    // BuildRouteResults itself.
    RouteResultBuild Build(const chartview::DangerList& a, const chartview::DangerList& b, bool turnAtLeg = true)
    {
        return BuildRouteResults(a, b, *route, turnAtLeg, [](const chartview::TDangerObject&) { return true; }, 0.0);
    }
    std::unique_ptr<core::R_typ> route;
};

TEST_F(RouteResults, AnEmptyCheckListsTheClearRow)
{
    const RouteResultBuild b = Build({}, {});
    ASSERT_EQ(b.shown.size(), 1u);
    EXPECT_EQ(ResultRowText(b.shown[0], ""), "Route clear, no results.");
    // The clear row counts as one result, although the check found nothing.
    EXPECT_EQ(b.resultCount, 1);
}

TEST_F(RouteResults, AboveTheLimitOnlyTheTooManyRowIsListedButAllAreMarked)
{
    chartview::DangerList many(kMaxListedResults + 1, Result(1, 1));
    RouteResultBuild b = Build(many, {});
    ASSERT_EQ(b.shown.size(), 1u);
    EXPECT_TRUE(b.shown[0].isDanger);
    EXPECT_EQ(ResultRowText(b.shown[0], ""), "Too many results to list");
    EXPECT_EQ(route->waypoints[1].checkBits, kMarkDangerLeg);
    // With exactly kMaxListedResults records each one gets its row; a single record more replaces
    // them all.
    many.pop_back();
    b = Build(many, {});
    EXPECT_EQ(b.shown.size(), kMaxListedResults);
}

TEST_F(RouteResults, TurnMarksFollowTheRouteEditorsFlagAndShortenedRoutesAreNotListed)
{
    Build({Result(3, 0)}, {}, true);
    EXPECT_EQ(route->waypoints[3].checkBits, kMarkDangerTurn);
    // A fresh route, so that marks of the first build cannot satisfy the second expectation. The
    // turn of leg 3 is marked on waypoint 3 with the flag and on waypoint 2 without it.
    route = std::make_unique<core::R_typ>();
    route->count = 5;
    Build({Result(3, 0)}, {}, false);
    EXPECT_EQ(route->waypoints[2].checkBits, kMarkDangerTurn);

    // Leg 4 would start at waypoint 4, the last one, and has no end. Its record is counted but
    // gets no row.
    const RouteResultBuild b = Build({Result(4, 1)}, {Result(1, 1, chartview::kClassCheckFailure), Result(2, 0, 112)});
    EXPECT_EQ(b.resultCount, 3);  // the record beyond the route counts
    ASSERT_EQ(b.shown.size(), 2u);
    EXPECT_EQ(ResultRowText(b.shown[0], ""), "2 =  ! Check failed ( try shorter leg ) !");
    EXPECT_EQ(ResultRowText(b.shown[1], "Restricted area"), "3 +  Restricted area");
    EXPECT_EQ(route->waypoints[1].checkBits & kMarkFailureLeg, kMarkFailureLeg);
    EXPECT_EQ(route->waypoints[2].checkBits & kMarkOtherTurn, kMarkOtherTurn);
}

TEST_F(RouteResults, SortedByLegPartDangerAreaAndIdentifier)
{
    // Leg 1 comes first, then the turn zone of leg 2. Within part 1 the danger leads, and the area
    // with identifier 3 precedes the plain object with identifier 2, since area outranks
    // identifier.
    const RouteResultBuild b = Build({Result(2, 1, 159, 9)},
                                     {Result(2, 1, 42, 3, true), Result(2, 0, 42, 4), Result(1, 2, 42, 7), Result(2, 1, 42, 2)});
    ASSERT_EQ(b.shown.size(), 5u);
    EXPECT_EQ(b.shown[0].record.legIndex, 1);
    EXPECT_EQ(b.shown[1].record.partIndex, 0);
    EXPECT_TRUE(b.shown[2].isDanger);
    EXPECT_TRUE(b.shown[3].record.isArea);
    EXPECT_EQ(b.shown[4].record.objectId.bytes[0], 2);
    for (size_t i = 0; i < b.shown.size(); ++i) EXPECT_EQ(b.shown[i].listPosition, static_cast<int32_t>(i));
}

}  // namespace
}  // namespace korvan::alerts
