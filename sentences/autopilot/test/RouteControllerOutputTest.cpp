/*
 * Checks which controller type a sensor id gives and which sentences that type gets in a cycle.
 * The countdown belongs to the caller: the call reads it to decide whether the route list is due,
 * and reloads it when the monitored route has been sent.
 */
#include "sentences/autopilot/RouteControllerOutput.h"

#include <gtest/gtest.h>

#include "sentences/autopilot/test/AutopilotFixture.h"

namespace korvan::sentences {
namespace {

using test::Nmea;

// Ids 54 and 56 lie between ids that have a type and still give 0.
TEST(RouteController, TypeFromSensorId) {
    const std::pair<int, int> cases[] = {{51, 1}, {52, 2}, {53, 3}, {54, 0}, {55, 4}, {56, 0}, {57, 5}, {0, 0}};
    for (auto [id, type] : cases) EXPECT_EQ(RouteControllerType(id), type) << id;
}

TEST(RouteController, Type5RouteListEvery30SecondsAndCrossTrackEveryCycle) {
    OutputRoute route;
    for (int i = 0; i < 31; ++i) route.waypoints.push_back(test::Waypoint(54.5, -10.25 + i, 0, 0, 0));
    // At three decimals 59.9997 minutes round to 60.000, which carries into the degrees: 6000.000.
    route.waypoints[1] = test::Waypoint(-(59.0 + 59.9997 / 60.0), 0.0, 0, 0, 0);  // 0 counts as W
    route.count = 31;
    route.current = 2;
    route.crossTrackErrorNm = 0.05;
    RouteControllerInputs in{true, 5, true, true, &route};
    // A value below zero counts as due, as 0 does further down; 1 does not.
    std::atomic<int32_t> countdown{-1};

    const auto first = RouteControllerSentences(in, countdown, std::nullopt);
    // 31 waypoint sentences, then the route at up to 15 numbers a sentence (15 + 15 + 1), then the
    // cross-track error.
    ASSERT_EQ(first.size(), 31u + 3u + 1u);
    EXPECT_EQ(first[0], Nmea("$EIWPL,5430.000,N,01015.000,W,1"));
    EXPECT_EQ(first[1], Nmea("$EIWPL,6000.000,S,00000.000,W,2"));
    EXPECT_EQ(first[30], Nmea("$EIWPL,5430.000,N,01945.000,E,31"));
    EXPECT_EQ(first[31], Nmea("$EIRTE,3,1,c,Rt,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
    EXPECT_EQ(first[32], Nmea("$EIRTE,3,2,c,Rt,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"));
    EXPECT_EQ(first[33], Nmea("$EIRTE,3,3,c,Rt,31"));
    EXPECT_EQ(first[34], Nmea("$EIXTE,A,A,0.050,R,N,A"));
    EXPECT_EQ(countdown.load(), 30);

    countdown = 1;  // not due yet: the cross-track error alone, and the controller's own sentence
    EXPECT_EQ(RouteControllerSentences(in, countdown, std::string("$PXYZ,1")),
              (std::vector<std::string>{Nmea("$EIXTE,A,A,0.050,R,N,A"), Nmea("$PXYZ,1")}));
    countdown = 0;
    EXPECT_EQ(RouteControllerSentences(in, countdown, std::nullopt).size(), 35u);
}

TEST(RouteController, EmptyRouteWhenNotMonitoredAndOtherTypes) {
    OutputRoute route = test::ThreeWaypointRoute();
    std::atomic<int32_t> countdown{0};
    RouteControllerInputs in{true, 5, true, false, &route};
    // Both sentences come back joined in one string. The countdown stays at 0, so the full list is
    // due once monitoring starts.
    EXPECT_EQ(RouteControllerSentences(in, countdown, std::nullopt),
              (std::vector<std::string>{Nmea("$EIRTE,1,1,c,") + Nmea("$EIXTE,V,A,,R,N,A")}));
    EXPECT_EQ(countdown.load(), 0);

    in.controllerType = 2;
    EXPECT_TRUE(RouteControllerSentences(in, countdown, std::nullopt).empty());
    // Type 2 gets just the controller's own sentence, framed by the call, and not even that when
    // not in use.
    EXPECT_EQ(RouteControllerSentences(in, countdown, std::string("$PXYZ,2")), std::vector<std::string>{Nmea("$PXYZ,2")});
    in.inUse = false;
    EXPECT_TRUE(RouteControllerSentences(in, countdown, std::string("$PXYZ,2")).empty());
}

}  // namespace
}  // namespace korvan::sentences
