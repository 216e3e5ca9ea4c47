// The routing manager: its slots, limits, weather parameters, colouring points, crossing times,
// positions along the route, dates and durations, and the failures of a load.

#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/StringGrid.h"
#include "weatherrouting/test/RoutingResultsFixture.h"

namespace korvan::weatherrouting::test {
namespace {

using ce::geo::deg2nrm;
using ce::geo::nrm2deg;

// Drives SWRoutingManager from an empty state through loads, swaps and failed loads, and compares
// its answers with values worked out from the fixture routes. LoadBoth puts the optimised route in
// slot 1 and the evaluated one in slot 2; slot 0 in a query means whichever slot is selected. Legs
// and waypoints are counted from 0 and times are days, so the tests write hours as multiples of
// kHour. Changing a limit changes the route points, which is why the tests fetch them after
// setting it. Limits are applied 0.01 below the value set, and the expected crossing times include
// that difference.
TEST(SWRoutingManagerState, FreshManagerAndItsSettings)
{
    SWRoutingManager manager;
    for (int slot : {0, 1, 2}) EXPECT_FALSE(manager.HasRouteData(slot));
    EXPECT_EQ(manager.GetSelectedSlot(), 1);
    // A manager that has loaded nothing has no point list at all, unlike a slot after a failed
    // load, whose list exists and is empty.
    EXPECT_EQ(manager.GetRoutePoints(0), nullptr);
    EXPECT_EQ(manager.GetSelectedParams(), nullptr);
    EXPECT_EQ(manager.GetRouteName(), "");
    EXPECT_DOUBLE_EQ(manager.GetWindLimit(), 40.0);
    EXPECT_DOUBLE_EQ(manager.GetWaveLimit(), 8.0);
    manager.SetWindLimit(0);
    // Zero is kept as exactly 0 and not lowered by 0.01 as other limits are.
    EXPECT_EQ(manager.GetWindLimit(), 0);
    manager.SetWindLimit(25);
    EXPECT_DOUBLE_EQ(manager.GetWindLimit(), 25.0);
    // A mode outside 0 to 2 is moved to the nearer end, while an unknown slot below is refused and
    // the selection stays.
    manager.SetRelativeDirectionMode(-3);
    EXPECT_EQ(manager.GetRelativeDirectionMode(), 0);
    manager.SetRelativeDirectionMode(7);
    EXPECT_EQ(manager.GetRelativeDirectionMode(), 2);
    EXPECT_FALSE(manager.SelectRouteSlot(3));
    EXPECT_EQ(manager.GetSelectedSlot(), 1);
    // Starts at -1 so that the 0 expected for the alarm zone can only have been written by the
    // call.
    int32_t unit = -1;
    SWRoutingManager::GetDefaultUnit(kParamWind, &unit);
    EXPECT_EQ(unit, 32);
    SWRoutingManager::GetDefaultUnit(kParamAlarmZone, &unit);
    EXPECT_EQ(unit, 0);
    // The flag chooses the short form of the name, "m" against "Knots"; a number that is no known
    // unit gives an empty text.
    EXPECT_EQ(SWRoutingManager::GetUnitName(1024, true), "m");
    EXPECT_EQ(SWRoutingManager::GetUnitName(32, false), "Knots");
    EXPECT_EQ(SWRoutingManager::GetUnitName(3, true), "");
}

TEST(SWRoutingManagerState, DatesAndDurations)
{
    // The time as a part of a day: 25689 seconds / 86400, about 0.297.
    const double seconds = (7 * 3600 + 8 * 60 + 9) / 86400.0;
    EXPECT_DOUBLE_EQ(SWRoutingManager::ParseIsoDateTime("2024-03-05T07:08:09Z"), kMarch5 + seconds);
    // A date with no time part gives 0 and no exception.
    EXPECT_EQ(SWRoutingManager::ParseIsoDateTime("2024-03-05"), 0);
    // A year that does not convert is no error: the result is 5 March 1899, which is 300 days
    // before day 0, 30 December 1899, and the time of day is still added.
    EXPECT_DOUBLE_EQ(SWRoutingManager::ParseIsoDateTime("20X4-03-05T07:08:09"), -300 + seconds);
    EXPECT_THROW(SWRoutingManager::ParseIsoDateTime("2024-13-05T07:08:09"), std::range_error);
    // Here both the day and the hour are out of range.
    EXPECT_THROW(SWRoutingManager::ParseIsoDateTime("2024-02-30T25:08:09"), std::range_error);
    // FormatDuration takes addresses, so each time needs a variable. 0.003 of a day is a little
    // over four minutes, and so short a time gives the same empty text as two equal times.
    const double t = kMarch5, two = t + 2, back = t - 1, half = t + 1.5, minutes = t + 0.003;
    EXPECT_EQ(SWRoutingManager::FormatDuration(&t, &t), "");
    EXPECT_EQ(SWRoutingManager::FormatDuration(&t, &two), "2 days");
    EXPECT_EQ(SWRoutingManager::FormatDuration(&t, &back), "Unknown");
    EXPECT_EQ(SWRoutingManager::FormatDuration(&t, &half), "1 days, 12.0 hours");
    EXPECT_EQ(SWRoutingManager::FormatDuration(&t, &minutes), "");
}

TEST_F(RoutingResultsTest, TwoResultsLoadedSelectedAndSwapped)
{
    LoadBoth();
    EXPECT_TRUE(manager.HasRouteData(1));
    EXPECT_TRUE(manager.HasRouteData(2));
    EXPECT_EQ(manager.GetRouteName(), "Full route (optimized)");
    const auto* params = manager.GetSelectedParams();
    ASSERT_TRUE(params);
    std::vector<std::string> names;
    for (const auto& p : *params) names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Pressure", "Current", "Rain/Snow", "Sea Temp.", "Swell Waves",
                                               "Total Waves", "Wind", "Wind Waves", "Alarm zone"}));
    EXPECT_TRUE(params->front().Active && params->front().Present);
    EXPECT_DOUBLE_EQ(manager.GetWaypointTime(1), kMarch5 + 10 * kHour);
    // Four waypoints have the indexes 0 to 3, so 4 is past the end and gives -1, which no real
    // time can be confused with.
    EXPECT_EQ(manager.GetWaypointTime(4), -1);
    double departure = 0;
    ASSERT_TRUE(manager.GetDepartureVariantTime(&departure));
    EXPECT_DOUBLE_EQ(departure, kMarch5);

    const auto* slot2Points = manager.GetRoutePoints(2);
    ASSERT_EQ(slot2Points->size(), 2u);
    // The swap exchanges the contents and leaves the selected number at 1, so the selected route's
    // name changes.
    EXPECT_TRUE(manager.SwapRouteSlots());
    EXPECT_EQ(manager.GetSelectedSlot(), 1);
    EXPECT_EQ(manager.GetRouteName(), "Second route (evaluated)");
    // Slot 0 gives the very same list as the selected slot, not a copy.
    EXPECT_EQ(manager.GetRoutePoints(0), manager.GetRoutePoints(1));
    EXPECT_EQ(manager.GetRoutePoints(1)->size(), 2u);
    // The optimised route has four points: three leg starts and one limit crossing. The evaluated
    // one has its two leg starts.
    EXPECT_EQ(manager.GetRoutePoints(2)->size(), 4u);

    // Loading slot 1 while slot 2 is selected leaves the selection on slot 2.
    ASSERT_TRUE(manager.SelectRouteSlot(2));
    // After the swap slot 2 holds the full route. Were the selection to move with the load, the
    // name below would be that of the evaluated route.
    ASSERT_TRUE(manager.LoadResponseFile(evaluated, 1));
    EXPECT_EQ(manager.GetRouteName(), "Full route (optimized)");
    // Slot 7 overwrites the full route in slot 2, which is still selected, so the name changes.
    ASSERT_TRUE(manager.LoadResponseFile(evaluated, 7));  // any other slot is slot 2
    EXPECT_EQ(manager.GetRouteName(), "Second route (evaluated)");
    EXPECT_TRUE(manager.LoadResponseFile({}, 2));
    EXPECT_FALSE(manager.HasRouteData(2));
    // Slot 0 follows the selection to the slot just emptied, although slot 1 still holds a route.
    EXPECT_FALSE(manager.HasRouteData(0));
    EXPECT_EQ(manager.GetRouteName(), "");
}

// The colouring points of the full route: wind 30, 30, 50, 50 kn over legs of ten hours.
struct ColouringCase {
    double windLimit;
    std::vector<int32_t> colours;
    double crossingHours;  // the crossing point's time after departure, 0 none
};

TEST_F(RoutingResultsTest, ColouringFollowsTheLimits)
{
    LoadBoth();
    // The crossing lies where the wind passes the limit less 0.01: for 50 kn that is 19.99 / 20 of
    // the ten-hour leg, or 9.995 h. A limit of 30 becomes 29.99, so a steady 30 kn is over from
    // the start and nothing is crossed.
    const std::vector<ColouringCase> cases = {
        {40, {kWithinLimits, kWithinLimits, kOverLimit, kOverLimit}, 10 + 4.995},  // over 39.99
        {60, {kWithinLimits, kWithinLimits, kWithinLimits}, 0},
        {50, {kWithinLimits, kWithinLimits, kOverLimit, kOverLimit}, 10 + 9.995},  // 50 is over 49.99
        {50.01, {kWithinLimits, kWithinLimits, kWithinLimits}, 0},                 // 50 is not over 50.0
        {30, {kOverLimit, kOverLimit, kOverLimit}, 0},                             // the whole leg over
    };
    for (const ColouringCase& c : cases) {
        SCOPED_TRACE(c.windLimit);
        // Colours the points again without a new load; the reference below is taken afterwards so
        // that it shows the new limit.
        manager.SetWindLimit(c.windLimit);
        const auto& points = *manager.GetRoutePoints(1);
        std::vector<int32_t> colours;
        for (const auto& p : points) colours.push_back(p.AlarmResult);
        EXPECT_EQ(colours, c.colours);
        EXPECT_DOUBLE_EQ(points[0].Time, kMarch5);
        EXPECT_EQ(points[0].Position.lon, deg2nrm(1));
        EXPECT_EQ(points[1].Position.lon, deg2nrm(2));
        // Without a crossing the list has three points, and index 2 is the start of the last leg,
        // so the checks below would not apply.
        if (c.crossingHours == 0) continue;
        const auto& crossing = points[2];
        EXPECT_NEAR(crossing.Time, kMarch5 + c.crossingHours * kHour, 1e-9);
        // 6 kn from the second waypoint, eastwards along 10° N (59.2 NM a degree).
        const double miles = 6 * (c.crossingHours - 10);
        EXPECT_NEAR(nrm2deg(crossing.Position.lon), 2 + miles / 59.2, 0.003);
        EXPECT_NEAR(nrm2deg(crossing.Position.lat), 10, 1e-6);
    }
    // The evaluated route of three waypoints: no crossing points, its middle point over 40 kn
    // until the limit is raised above every forecast wind.
    manager.SetWindLimit(40);
    ASSERT_EQ(manager.GetRoutePoints(2)->size(), 2u);
    EXPECT_EQ((*manager.GetRoutePoints(2))[1].AlarmResult, kOverLimit);
    // Applied as 50.99, above the highest wind of 50 kn.
    manager.SetWindLimit(51);
    for (int slot : {1, 2}) {
        for (const auto& point : *manager.GetRoutePoints(slot)) EXPECT_EQ(point.AlarmResult, kWithinLimits) << slot;
    }
}

TEST_F(RoutingResultsTest, CrossingTimesOfALeg)
{
    LoadBoth();
    // Set by the call: true when the leg goes from within the limits to over them, false the other
    // way.
    bool rising = false;
    // Evaluated route: 20 -> 45 -> 20 kn, twelve hours a leg, limit stored 39.99.
    EXPECT_NEAR(manager.GetLimitCrossingTime(0, &rising, false, 2), kMarch5 + 19.99 / 25 * 12 * kHour, 1e-9);
    EXPECT_TRUE(rising);
    // On the way down the wind has to lose 5.01 of 25 kn, which takes 2.405 h from the middle
    // waypoint.
    EXPECT_NEAR(manager.GetLimitCrossingTime(1, &rising, false, 2), kMarch5 + (12 + 5.01 / 25 * 12) * kHour, 1e-9);
    EXPECT_FALSE(rising);
    // 0 stands for no crossing, and also for a leg or a slot that does not exist.
    EXPECT_EQ(manager.GetLimitCrossingTime(2, &rising, false, 2), 0) << "no leg after the last waypoint";
    EXPECT_EQ(manager.GetLimitCrossingTime(0, &rising, false, 3), 0);
    // Full route, last leg: the waves cross 8 m while the wind stays over 40 kn: no crossing.
    EXPECT_EQ(manager.GetLimitCrossingTime(2, &rising, false, 1), 0);
    // Raising the wind limit takes the wind out of the reckoning. The waves then decide alone,
    // passing 7.99 m after 5.99 of their 7 m rise, 8.557 h into the leg.
    manager.SetWindLimit(60);
    EXPECT_NEAR(manager.GetLimitCrossingTime(2, &rising, false, 1), kMarch5 + (20 + 5.99 / 7 * 10) * kHour, 1e-9);
    EXPECT_TRUE(rising);
}

TEST_F(RoutingResultsTest, PositionsAlongTheRoute)
{
    LoadBoth();
    ce::GeoPoint at{};
    // A time before departure gives the first waypoint and still succeeds.
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5 - 1));
    EXPECT_EQ(at.lon, deg2nrm(1));
    // Half of the ten-hour leg, so half of the degree between the first two waypoints.
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5 + 5 * kHour));
    EXPECT_NEAR(nrm2deg(at.lon), 1.5, 1e-4);
    EXPECT_NEAR(nrm2deg(at.lat), 10, 1e-6);
    // The second waypoint's stop of two hours, then eight hours to the third.
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5 + 11.5 * kHour));
    EXPECT_EQ(at.lon, deg2nrm(2));
    // The ship leaves at 12 h and needs eight hours, so 16 h is the middle of the leg. Ignoring
    // the stop would put it at 2.6.
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5 + 16 * kHour));
    EXPECT_NEAR(nrm2deg(at.lon), 2.5, 1e-4);
    // Five whole days, not hours: far past the arrival, which gives the last waypoint.
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5 + 5));
    EXPECT_EQ(at.lon, deg2nrm(4));
    EXPECT_FALSE(manager.GetPositionAtTime(3, &at, kMarch5));
    EXPECT_FALSE(manager.GetPositionAtTime(1, nullptr, kMarch5));
}

TEST_F(RoutingResultsTest, FailedLoadsKeepTheirReason)
{
    struct Case {
        const char* what;
        std::string response;  // written as Routing/BAD.rsp; empty: no file
        std::string request;   // Routing/BAD.prc; empty: no file
        std::string error;     // the start of the last error; "(unchanged)" for the one before
    };
    const std::string response = FullResponse();
    // Works on its own copy of the text. If the part to replace is not found, replace throws, so a
    // changed fixture cannot quietly turn a case into a good response.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::vector<Case> cases = {
        {"missing", "", "", "Could not find file "},
        {"damaged response", response.substr(0, 300), FullRequest(), "XML parser failed to accept response file. "},
        {"no request", response, "", "(unchanged)"},
        {"damaged request", response, "<Request>", "XML parser failed to accept request file. "},
        {"not successful",
         replaced(replaced(response, "CompletedWithSuccess", "CompletedWithError"), "<ticketID>T-1</ticketID>",
                  "<ticketID>T-1</ticketID><errorMessage>Route crosses land</errorMessage>"),
         FullRequest(), "Route crosses land"},
        {"no weather", MinimalResponse(), MinimalRequest(), "No weather data found in response file "},
        {"a zero-byte response", "\xFF\xFE", FullRequest(), "XML parser failed to accept response file. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the files of the case before, which would otherwise stand in for a missing one.
        // Removing a file that is not there is no error.
        std::filesystem::remove(home / "Routing/BAD.rsp");
        std::filesystem::remove(home / "Routing/BAD.prc");
        if (!c.response.empty()) home.write("Routing/BAD.rsp", c.response);
        if (!c.request.empty()) home.write("Routing/BAD.prc", c.request);
        const std::string before = manager.GetLastError();
        EXPECT_FALSE(manager.LoadResponseFile(home / "Routing/BAD.rsp", 1));
        if (c.error == "(unchanged)") EXPECT_EQ(manager.GetLastError(), before);
        else EXPECT_EQ(manager.GetLastError().rfind(c.error, 0), 0u) << manager.GetLastError();
        // The slot ends up empty whatever stage the load failed at, and its list of points can
        // still be read.
        EXPECT_FALSE(manager.HasRouteData(1));
        EXPECT_TRUE(manager.GetRoutePoints(1)->empty());
    }
}

TEST_F(RoutingResultsTest, ZeroAndOneWaypointAndTheDateLine)
{
    // One waypoint, then two on either side of the 180th meridian with no time between them.
    FixtureWaypoint west, east;
    west.lon = 179.5;
    east.lon = -179.5;
    // Loads as a valid result, but with no leg there are no points, no series values and no rates,
    // and nothing may be divided by the duration of zero.
    const std::string one = ResponseXml("ONE", "EvaluateRoute", "", PerformanceWaypointXml(west, 1), "");
    const std::string across = ResponseXml("ACROSS", "EvaluateRoute", "",
                                           PerformanceWaypointXml(west, 1) + PerformanceWaypointXml(east, 2), "");
    home.write("Routing/ONE.rsp", one);
    home.write("Routing/ONE.prc", MinimalRequest());
    home.write("Routing/ACROSS.rsp", across);
    home.write("Routing/ACROSS.prc", MinimalRequest());
    ASSERT_TRUE(manager.LoadResponseFile(home / "Routing/ONE.rsp", 1)) << manager.GetLastError();
    EXPECT_TRUE(manager.GetRoutePoints(1)->empty());
    std::vector<weather::TWAttribute> attributes;
    std::vector<std::vector<weather::s_TimeSeriesPoint>> series;
    EXPECT_TRUE(manager.BuildTimeSeries(&attributes, &series, true));
    for (const auto& s : series) EXPECT_TRUE(s.empty());
    std::vector<std::string> labels, route1, route2;
    std::vector<int32_t> markers;
    EXPECT_FALSE(manager.FillComparisonTable(labels, route1, route2, markers)) << "no duration: no rates";
    vcl::StringGrid grid;
    manager.FillWaypointTable(&grid);
    // The header and the one waypoint, which has no leg before or after it to take values from.
    EXPECT_EQ(grid.RowCount(), 2);
    for (int c = 0; c < grid.ColCount(); ++c) EXPECT_FALSE(grid.Cells(c, 1).contains("nan")) << c;

    ASSERT_TRUE(manager.LoadResponseFile(home / "Routing/ACROSS.rsp", 1)) << manager.GetLastError();
    ASSERT_EQ(manager.GetRoutePoints(1)->size(), 1u);
    ce::GeoPoint at{};
    ASSERT_TRUE(manager.GetPositionAtTime(1, &at, kMarch5));
    // Both waypoints have the same time, so this also shows that a leg of no length in time gives
    // its start and no division by zero.
    EXPECT_EQ(at.lon, deg2nrm(179.5));
    manager.FillWaypointTable(&grid);
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) EXPECT_FALSE(grid.Cells(c, r).contains("nan")) << c;
    }
    ASSERT_TRUE(manager.BuildTimeSeries(&attributes, &series, true));
    for (const auto& s : series) {
        for (const auto& p : s) EXPECT_FALSE(std::isnan(p.Value));
    }
    // The leg runs east over the meridian, one degree long.
    const auto course = series[11][0].Value;  // wind direction 45 + 180, relative to a course of 90
    // From 179.5 to -179.5 counts as one degree east, a course of 90: 225 - 90 = 135. Taken the
    // long way round, the course would be 270 and the result -45.
    EXPECT_NEAR(course, 135, 0.01);
}

}  // namespace
}  // namespace korvan::weatherrouting::test
