// The route controller's status sentences field by field for each kind, with and without a
// route; the resend countdown of the tick; and the output thread reading while the main thread
// writes.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "navtools/acr/ACRManager.h"
#include "navtools/acr/AcrRouteProgress.h"

namespace korvan::navtools {
namespace {

// 30 December 1899 + 45000 days is 15 March 2023; 0.75 is 18:00:00.
constexpr double kNow = 45000.75;

class ACRManagerTest : public ::testing::Test {
protected:
    std::string Sentence(int kind)
    {
        acr.SetConnection(true, kind);
        std::string out = "untouched";
        return acr.BuildOutputSentence(out) ? out : "none";
    }
    void MonitoredRoute(double total, double remaining, double days)
    {
        acr.SetRouteProgress(true, true, total, remaining, days);
    }
    std::atomic<int32_t> countdown{-1};
    ACRManager acr{countdown, [] { return kNow; }};
};

TEST_F(ACRManagerTest, NothingForKindsWithoutSentenceOrWhenNotInUse)
{
    for (int kind : {0, 1, 4, 6, -1}) EXPECT_EQ(Sentence(kind), "none") << kind;
    acr.SetConnection(false, 2);
    std::string out;
    EXPECT_FALSE(acr.BuildOutputSentence(out));
}

TEST_F(ACRManagerTest, PnaxFields)
{
    EXPECT_EQ(Sentence(2), "$PNAX,0,V,V,,,,,,");

    AcrOwnShipValues own;
    own.ncsId = "7";
    own.windFresh = true;
    own.windDirectionDeg = 123.44;
    own.windSpeed = 9.96;
    own.autopilotStatusFresh = true;
    own.autopilotModeLetter = 'H';
    acr.SetOwnShipValues(own);
    MonitoredRoute(12.3456, 7.0004, 1.5 + 1.0 / 86400.0);
    EXPECT_EQ(Sentence(2), "$PNAX,7,H,A,12.346,7.000,120001,001,123.4,10.0");

    own.trackControlInUse = true;  // track control's letter, not the autopilot's
    own.trackControlModeLetter = 'T';
    acr.SetOwnShipValues(own);
    EXPECT_EQ(Sentence(2).substr(0, 12), "$PNAX,7,T,A,");
    own.trackControlModeLetter = 'D';  // not a letter of the sentence
    acr.SetOwnShipValues(own);
    EXPECT_EQ(Sentence(2).substr(0, 12), "$PNAX,7,V,A,");
    own.trackControlInUse = false;
    own.autopilotStatusFresh = false;
    own.windFresh = false;
    acr.SetOwnShipValues(own);
    MonitoredRoute(10, 5, 1000.0);  // 1000 days or more: no time fields
    EXPECT_EQ(Sentence(2), "$PNAX,7,V,A,10.000,5.000,,,,");
    acr.SetRouteProgress(true, false, 10, 5, 1);  // present but not monitored
    EXPECT_EQ(Sentence(2), "$PNAX,7,V,V,,,,,,");
}

TEST_F(ACRManagerTest, PkmeFields)
{
    EXPECT_EQ(Sentence(3), "$PKME,180000,15,03,2023,,,,,,,");
    AcrOwnShipValues own;
    own.sogFresh = true;
    own.sogKnots = 12.34;
    own.stwValid = true;
    own.stwKnots = 11.96;
    own.headingValid = true;
    own.headingDeg = 359.94;
    acr.SetOwnShipValues(own);
    MonitoredRoute(20.0, 8.5, 0.5);
    EXPECT_EQ(Sentence(3), "$PKME,180000,15,03,2023,12.3,12.0,8.500,20.000,720.00,359.9,");
    MonitoredRoute(20.0, 8.5, 100.0);  // 100 days or more: no minutes
    EXPECT_EQ(Sentence(3), "$PKME,180000,15,03,2023,12.3,12.0,8.500,20.000,,359.9,");
    MonitoredRoute(20.0, 8.5, 0.0123456);  // minutes truncated to hundredths
    EXPECT_EQ(Sentence(3), "$PKME,180000,15,03,2023,12.3,12.0,8.500,20.000,17.77,359.9,");
}

TEST_F(ACRManagerTest, PfecFields)
{
    EXPECT_EQ(Sentence(5), "$PFEC,,N,,N,V");
    MonitoredRoute(20.0, 8.5, 1);
    EXPECT_EQ(Sentence(5), "$PFEC,20.000,N,8.500,N,A");
    MonitoredRoute(20.0, 25.0, 1);  // more to go than the route is long: both the total
    EXPECT_EQ(Sentence(5), "$PFEC,20.000,N,20.000,N,A");
}

TEST_F(ACRManagerTest, TickReturnsAndCountsDownTheResendCountdown)
{
    acr.SetConnection(true, 5);
    EXPECT_EQ(acr.Tick(), -1);
    EXPECT_EQ(countdown.load(), -1);
    countdown = 2;
    EXPECT_EQ(acr.Tick(), 2);
    EXPECT_EQ(acr.Tick(), 1);
    EXPECT_EQ(acr.Tick(), 0);
    EXPECT_EQ(acr.Tick(), -1);
    EXPECT_EQ(countdown.load(), -1);
}

TEST_F(ACRManagerTest, TickRunsTheBrunvollSideOnlyForTheAcr)
{
    acr.brunvoll.ParseSentence("$PBRVST,A,1,");
    acr.SetConnection(true, 2);
    acr.Tick();
    EXPECT_EQ(acr.brunvoll.statusAge, kBrunvollAgeSeconds);
    acr.SetConnection(true, 4);
    EXPECT_TRUE(acr.IsBrunvoll());
    acr.Tick();
    EXPECT_EQ(acr.brunvoll.statusAge, kBrunvollAgeSeconds - 1);
}

// The output thread composes while the main thread polls: every sentence is whole and of one
// poll (the remaining distance is always the total less one).
TEST_F(ACRManagerTest, OutputThreadReadsOneConsistentPoll)
{
    acr.SetConnection(true, 5);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; i = (i + 1) % 1000) acr.SetRouteProgress(true, i % 2 == 0, 100.0 + i, 99.0 + i, 1.0);
    });
    int bad = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string out;
        ASSERT_TRUE(acr.BuildOutputSentence(out));
        if (out == "$PFEC,,N,,N,V") continue;
        double total = 0, remaining = 0;
        if (std::sscanf(out.c_str(), "$PFEC,%lf,N,%lf,N,A", &total, &remaining) != 2 || remaining != total - 1) ++bad;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace korvan::navtools

namespace korvan::navtools {
namespace {

TEST(AcrRouteProgress, TotalsOfTheMonitoredRoute)
{
    auto route = std::make_unique<core::R_typ>();
    route->count = 4;
    route->defaultSpeed = 0;
    // Each leg sails its turn arc and its straight part; the waypoint-to-waypoint distance,
    // which cuts no corner, is longer.
    const double arcs[] = {0.0, 0.5, 1.0}, straights[] = {10.0, 19.5, 29.0};
    for (int i = 0; i < 3; ++i) {
        route->waypoints[i].turnArc = arcs[i];
        route->waypoints[i].legStraight = straights[i];
        route->waypoints[i].legDistance = arcs[i] + straights[i] + 0.7;
    }
    route->waypoints[0].legSpeed = 100;  // 10 kn
    route->waypoints[1].legSpeed = 200;  // 20 kn
    route->waypoints[3].stayMinutes = 30;  // the last waypoint's stop is not on the way
    route->waypoints[1].stayMinutes = 60;
    MonitoredRouteInputs in{.route = route.get(), .monitoringOn = false, .toWaypoint = 1, .toWheelOverNm = 4.5,
                            .wheelOverNm = 0.5, .sogKnots = 15.0};

    AcrRouteProgress p = RouteProgressOf(in);
    EXPECT_TRUE(p.routePresent);
    EXPECT_FALSE(p.routeMonitoringOn);
    EXPECT_DOUBLE_EQ(p.totalNm, 60.0);
    EXPECT_EQ(p.remainingNm, 0.0);

    in.monitoringOn = true;
    p = RouteProgressOf(in);
    EXPECT_DOUBLE_EQ(p.remainingNm, 5.0 + 20.0 + 30.0);
    // 5 NM at 10 kn, 20 NM at 20 kn, 30 NM at the speed over ground; the stop at waypoint 2.
    EXPECT_NEAR(p.timeToGoDays * 24.0, 0.5 + 1.0 + 2.0 + 1.0, 1e-12);
    in.wheelOverPassed = true;  // in the turn the wheel-over line lies behind
    EXPECT_DOUBLE_EQ(RouteProgressOf(in).remainingNm, 4.5 + 20.0 + 30.0);
    in.wheelOverPassed = false;

    in.toWaypoint = 3;  // towards the last waypoint: no wheel-over added
    in.sogKnots = 0.0;
    route->waypoints[2].legSpeed = 0;
    p = RouteProgressOf(in);
    EXPECT_DOUBLE_EQ(p.remainingNm, 4.5);
    EXPECT_NEAR(p.timeToGoDays * 24.0, 4.5 / 0.01, 1e-9);

    route->count = 1;
    p = RouteProgressOf(in);
    EXPECT_FALSE(p.routePresent);
    EXPECT_EQ(p.totalNm, 0.0);
    EXPECT_FALSE(RouteProgressOf({}).routePresent);
}

}  // namespace
}  // namespace korvan::navtools
