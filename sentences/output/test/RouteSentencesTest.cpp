/*
 * Checks the route sentences through whole cycles, with a three-waypoint route being followed.
 * Port 0 selects RMC, RMB, APB and the route list, port 1 the list alone. The shared resend
 * countdown decides whether the list goes out: zero lets it go, a positive value holds it back,
 * and sending starts it again at 60. The fake links record what reaches the radar route socket and
 * the track button. One test drives the same output through the real thread.
 */
#include "sentences/output/RouteSentences.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "sentences/output/test/CycleFixture.h"

namespace korvan::sentences::test {
namespace {

using namespace std::chrono_literals;
using Sentences = std::vector<std::string>;

// Follows from the fixture's clock, position, speed and course; it leads the expected lists, since
// RMC is sent ahead of the route sentences.
const std::string kRmc = "$EIRMC,102030,A,5440.000,N,01020.000,E,10.5,33.0,161226,,,A";

class RouteSentences : public CycleFixture {
protected:
    RouteSentences() {
        state.settings.TransmitMask[0] = kXmitApb | kXmitRmb | kXmitRmc | kXmitRoute;
        state.settings.TransmitMask[1] = kXmitRoute;
        OutputRoute& r = state.route;
        r.routeId = 17;
        r.state = 1;
        r.count = 3;
        r.current = 1;
        r.defaultSpeed = 80;
        r.defaultXtd = 20;
        r.defaultRadius = 50;
        // A zero takes the route's default. Speed (tenths) and cross-track limit (hundredths)
        // belong to the leg that begins at the waypoint, the radius (hundredths) to the waypoint
        // itself. So 120 here prints as 12.0 in RMB on the way to the second waypoint, and 10 as
        // 0.10 in the second waypoint's $PAESW, next to that waypoint's own radius of 1.00.
        r.waypoints = {{Position(54.5, 10.25), 120, 10, 0, 30.0, 16.0},
                       {Position(54 + 45.5 / 60, 10 + 30.25 / 60), 0, 0, 100, 50.0, 20.0},
                       {Position(55.0, 11.0), 0, 0, 0, 0.0, 0.0},
                       {}};
        r.monitoringActive = true;
        // The sign turns into a letter: this prints as 0.123 and L.
        r.crossTrackErrorNm = -0.1234;
        r.distanceToWaypointNm = 5.5;
        r.bearingToWaypointDeg = 45.0;
        r.autopilotSetCourseDeg = 47.0;
        r.autopilotModeLetter = 'A';
    }
};

TEST_F(RouteSentences, FollowedRouteSendsRmbApbRouteListAndRadarRoute) {
    EXPECT_EQ(Cycle(), (Sentences{
        kRmc,
        "$EIRMB,A,0.123,L,1,2,5445.500,N,01030.250,E,5.50,45.0,12.0,V,A",
        "$EIAPB,A,A,0.123,L,N,V,V,030.0,T,2,045.0,T,,",
        "$EIWPL,5430.000,N,01015.000,E,1",
        "$EIWPL,5445.500,N,01030.250,E,2",
        "$EIWPL,5500.000,N,01100.000,E,3",
        "$EIRTE,1,1,w,Rt,1,2,3,",
        "$PAESW,5430.000,N,01015.000,E,1,1,0.50,0.20,A",
        "$PAESW,5445.500,N,01030.250,E,2,2,1.00,0.10,A",
        "$PAESW,5500.000,N,01100.000,E,3,3,0.50,0.20,L",
        "$PAESW,,,,,,4,,,V",
        "$PAESW,,,,,,5,,,V",
        "$PAESW,,,,,,6,,,V",
    }));
    // Only the route group goes to the port that selects nothing else.
    const Sentences route = SplitSentences(ports.Read(1));
    // Three WPL, one RTE and six $PAESW; the radar route fills six places whatever the route's
    // length, unused ones with V.
    ASSERT_EQ(route.size(), 10u);
    EXPECT_EQ(route.front(), "$EIWPL,5430.000,N,01015.000,E,1");
    // One datagram per $PAESW sentence, as the single-datagram setting is off.
    EXPECT_EQ(links.radar.size(), 6u);
    EXPECT_EQ(links.trackButton, std::vector<bool>{true});
    EXPECT_EQ(RouteResendCountdown.load(), 60);

    // The list waits for its countdown; RMB and APB go out every cycle.
    const Sentences next = Cycle();
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[1].substr(0, 7), "$EIRMB,");
    EXPECT_EQ(next[2].substr(0, 7), "$EIAPB,");
}

TEST_F(RouteSentences, FirstLegPanelCourseAndFullCircleLegCourse) {
    // With the first waypoint as target there is no leg behind the ship: the origin is 0,
    // cross-track error 0.000, leg course 000.0 and speed the default 80, printed as 8.0.
    state.route.current = 0;
    // The visible panel puts the set course 47.0 into RMB instead of the bearing 45.0; APB keeps
    // the bearing.
    state.route.autopilotPanelVisible = true;
    state.route.arrivalCircleEntered = true;
    RouteResendCountdown = 5;
    EXPECT_EQ(Cycle(), (Sentences{
        kRmc,
        "$EIRMB,A,0.000,R,0,1,5430.000,N,01015.000,E,5.50,47.0,8.0,A,A",
        "$EIAPB,A,A,0.000,R,N,A,V,000.0,T,1,045.0,T,,",
    }));
    state.route.current = 1;
    // With one decimal this rounds to 360.0, which has to appear as 000.0.
    state.route.waypoints[0].legCourse = 359.95;
    const Sentences s = Cycle();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2], "$EIAPB,A,A,0.123,L,N,A,V,000.0,T,2,045.0,T,,");
}

// The route list holds ten waypoints from the one before the to-waypoint; at the route's start
// the slot before it does not exist.
TEST_F(RouteSentences, RouteListHoldsTenSlotsFromTheOneBeforeTheToWaypoint) {
    OutputRoute& r = state.route;
    r.count = 12;
    // One entry more than the count, as in the constructor's route.
    r.waypoints.assign(13, OutputWaypoint{Position(54.5, 10.25), 0, 0, 0, 0.0, 0.0});
    // The index counts from 0, the printed numbers from 1. Index 4 targets waypoint 5, so the ten
    // slots are 4 to 13, cut off at 12: nine numbers. Index 0 starts at the missing slot 0 and
    // leaves 1 to 9.
    for (const auto& [current, numbers] : {std::pair{0, "1,2,3,4,5,6,7,8,9,"}, std::pair{1, "1,2,3,4,5,6,7,8,9,10,"},
                                           std::pair{4, "4,5,6,7,8,9,10,11,12,"}}) {
        SCOPED_TRACE(current);
        r.current = current;
        // The list sent in the previous round set the countdown to 60, so it is made due again.
        RouteResendCountdown = 0;
        const Sentences s = Cycle();
        const auto rte = std::find_if(s.begin(), s.end(), [](const std::string& x) { return x.rfind("$EIRTE", 0) == 0; });
        ASSERT_NE(rte, s.end());
        EXPECT_EQ(*rte, std::string("$EIRTE,1,1,w,Rt,") + numbers);
        // A comma follows each number, so the commas give the count of WPL sentences expected
        // before RTE.
        EXPECT_EQ(std::count_if(s.begin(), rte, [](const std::string& x) { return x.rfind("$EIWPL", 0) == 0; }),
                  std::count(numbers, numbers + std::strlen(numbers), ','));
    }
}

TEST_F(RouteSentences, ClearedRouteGroupGoesOutOnceAndNotDuringATurn) {
    state.route.routeId = 0;
    // A running countdown does not delay the cleared-route group; the turn does. Once sent, the
    // group leaves -1 behind, and the next cycle stays silent about the route.
    RouteResendCountdown = 60;
    state.route.turnInProgress = true;
    EXPECT_EQ(Cycle(), Sentences{kRmc});
    state.route.turnInProgress = false;
    EXPECT_EQ(Cycle(), (Sentences{kRmc, "$EIRTE,1,1,w,,", "$PAESW,,,,,,1,,,V", "$PAESW,,,,,,2,,,V",
                                  "$PAESW,,,,,,3,,,V", "$PAESW,,,,,,4,,,V", "$PAESW,,,,,,5,,,V",
                                  "$PAESW,,,,,,6,,,V", "$PAESC,,,,,,,,,N"}));
    EXPECT_EQ(RouteResendCountdown.load(), -1);
    EXPECT_EQ(Cycle(), Sentences{kRmc});
}

TEST_F(RouteSentences, RadarDatagramsCarryEightZeroBytesOffTheDefaultPort) {
    state.settings.routeToRadarPort = 15010;
    // Packs the six $PAESW sentences into one datagram, with a single run of zero bytes in front.
    state.settings.radarRouteSingleUdp = true;
    Cycle();
    ASSERT_EQ(links.radar.size(), 1u);
    EXPECT_EQ(links.radar[0].substr(0, 8), std::string(8, '\0'));
    EXPECT_EQ(SplitSentences(links.radar[0].substr(8)).size(), 6u);
}

TEST(DegMinFields, CarriesMinutesThatWouldPrintAsSixty) {
    // 59.9997 minutes would print as 60.000, so 59 degrees becomes 60 and the minutes 00.000.
    EXPECT_EQ(DegMinFields(59 + 59.9997 / 60, false), "6000.000");
    // The sign is dropped; the hemisphere letter is a field of its own.
    EXPECT_EQ(DegMinFields(-(7 + 30.5 / 60), true), "00730.500");
    EXPECT_EQ(DegMinFields(0.0, false), "0000.000");
}

TEST_F(RouteSentences, ThreadSendsRmbAndApbOncePerSignal) {
    // High enough to keep the route list out of all five cycles.
    RouteResendCountdown = 30;
    // The cycle helper is not used here, so the state must be published before the thread is
    // signalled.
    PublishOutputState(state);
    StartComOutThread();
    // Each signal is given its cycle before the next: signals that come while the thread is
    // still busy are one (an auto-reset event), which is not what is tested here.
    int rmb = 0, apb = 0, rmc = 0;
    const auto take = [&](std::chrono::milliseconds wait) {
        for (const std::string& x : SplitSentences(ports.Read(0, wait))) {
            rmb += x.starts_with("$EIRMB,");
            apb += x.starts_with("$EIAPB,");
            rmc += x.starts_with("$EIRMC,");
        }
    };
    for (int i = 0; i < 5; ++i) {
        SignalComOut();
        // RMC serves as the mark that this signal's cycle has run; the deadline keeps a lost cycle
        // from hanging the test.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (rmc <= i && std::chrono::steady_clock::now() < until) take(100ms);
    }
    take(300ms);  // nothing more comes
    EXPECT_EQ(rmb, 5);
    EXPECT_EQ(apb, 5);
    EXPECT_EQ(rmc, 5);
}

}  // namespace
}  // namespace korvan::sentences::test
