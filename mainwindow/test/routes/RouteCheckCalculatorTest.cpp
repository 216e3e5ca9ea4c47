// The check panel's calculator: stretch distances along the route, arrival hours, STG and TTG
// texts, and the quarter-hour steps of its time buttons.

#include "mainwindow/routes/RouteCheckCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvan::mainwindow {
namespace {

constexpr int kShip = kCheckPointShip;

// Four waypoints with legs of 1, 2, 3 and 4 NM; the ship 1.5 NM before WP3 (index 2).
RouteCheckRoute Route(bool monitored = true, bool advanced = false)
{
    return {.sailedNm = {1, 2, 3, 4}, .monitoredSailedNm = {1, 2, 3, 4}, .monitored = monitored, .currentWaypoint = 2,
            .waypointAdvanced = advanced, .distanceToCurrentNm = 1.5};
}

TEST(RouteCheckCalculator, StretchDistanceAlongTheRoute)
{
    const struct {
        int from, to;
        std::optional<double> nm;
    } cases[] = {
        {kShip, kShip, std::nullopt},
        {kShip, 1, std::nullopt},  // already passed
        {kShip, 2, 1.55},
        {kShip, 3, 4.55},
        {0, kShip, 1.55},          // WP1 .. the current waypoint, less what is still to go
        {2, kShip, std::nullopt},  // not yet passed
        {1, 3, 5.05},
        {2, 2, 0.05},              // from = to: only the starting 0.05 NM
        {3, 1, 0.05},
    };
    for (const auto& c : cases) {
        const std::optional<double> nm = StretchDistanceNm(Route(), c.from, c.to);
        ASSERT_EQ(nm.has_value(), c.nm.has_value()) << c.from << " -> " << c.to;
        if (nm) { EXPECT_NEAR(*nm, *c.nm, 1e-9) << c.from << " -> " << c.to; }
    }
    EXPECT_EQ(CheckPointName(kShip), "Ship");
    EXPECT_EQ(CheckPointName(2), "WP3");
}

TEST(RouteCheckCalculator, ArrivalHoursOnlyAheadOnTheMonitoredRoute)
{
    EXPECT_NEAR(*HoursToPoint(Route(), 3, 10.0), 0.45, 1e-9);
    EXPECT_NEAR(*HoursToPoint(Route(true, true), 3, 10.0), 0.65, 1e-9);  // counted from one waypoint earlier
    EXPECT_FALSE(HoursToPoint(Route(false), 3, 10.0));
    EXPECT_FALSE(HoursToPoint(Route(), 1, 10.0));
    EXPECT_FALSE(HoursToPoint(Route(), kShip, 10.0));
    // The arrival times follow the monitored route, whichever route the stretch is measured on.
    RouteCheckRoute edited = Route();
    edited.sailedNm = {9, 9, 9, 9};
    EXPECT_NEAR(*HoursToPoint(edited, 3, 10.0), 0.45, 1e-9);
}

TEST(RouteCheckCalculator, SpeedToGoAndTimeToKeepTheSpeed)
{
    EXPECT_EQ(StgText(300.0, 30.0 / 3600.0), "---");  // a period of 30 s
    EXPECT_EQ(StgText(300.0, 5.0), "> 50.0 kn");
    EXPECT_EQ(StgText(20.0, 2.0), "10.0 kn");
    EXPECT_EQ(StgText(std::nullopt, 2.0), "---");

    const struct {
        double distance, period, stg, sog;
        const char *label, *time;
    } cases[] = {
        {100, 10, 10, 10, "STG", "---"},        // SOG equal to the planned STG
        {100, 10, 10, 10.05, "Min STG", "---"}, // faster, but within 0.1 kn: no time
        {100, 10, 10, 9.95, "STG", "---"},      // slower within 0.1 kn
        {120, 10, 10, 12, "Min STG", "10 hr 00 min"},
        {80, 10, 10, 8, "Max STG", "10 hr 00 min"},
        {100, 10, 10, 12, "Min STG", "---"},    // no time left to keep the speed
        {10100, 10, 10, 12, "Min STG", "> 100 days"},
        {120, 0.01, 10, 12, "Min STG", "---"},  // period under a minute
    };
    for (const auto& c : cases) {
        const TtgTexts t = TtgPageTexts(c.distance, c.period, c.stg, c.sog);
        EXPECT_EQ(t.label, c.label) << c.distance << " " << c.sog;
        EXPECT_EQ(t.time, c.time) << c.distance << " " << c.sog;
    }
    EXPECT_DOUBLE_EQ(CheckSpeedKnots(0), 0.1);
    EXPECT_DOUBLE_EQ(CheckSpeedKnots(125), 12.5);
}

TEST(RouteCheckCalculator, QuarterHourSteps)
{
    const double day = 46000.0;
    const auto at = [day](int h, int m) { return day + (h * 60 + m) / 1440.0; };
    const struct {
        int h, m, fwdH, fwdM, backH, backM;
    } cases[] = {{10, 7, 10, 15, 10, 0}, {10, 15, 10, 30, 10, 0}, {10, 0, 10, 15, 9, 45}, {23, 50, 24, 0, 23, 45}};
    for (const auto& c : cases) {
        EXPECT_NEAR(QuarterHourForward(at(c.h, c.m)), at(c.fwdH, c.fwdM), 1e-9) << c.h << ":" << c.m;
        EXPECT_NEAR(QuarterHourBack(at(c.h, c.m)), at(c.backH, c.backM), 1e-9) << c.h << ":" << c.m;
    }
}

}  // namespace
}  // namespace korvan::mainwindow
