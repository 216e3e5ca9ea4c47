/*
 * Checks which sentences each autopilot type gets from one fixed set of ship, route and autopilot
 * inputs. A test changes a few inputs, calls Steer and compares the returned list, whose order
 * counts. The steering memory lives in the fixture and carries over from call to call within a
 * test, so the order of calls matters for the Fap3000. Its case without a route calls
 * Fap3000IdleSentences directly.
 */
#include "sentences/autopilot/AutopilotSteering.h"

#include <gtest/gtest.h>

#include <vector>

#include "sentences/autopilot/test/AutopilotFixture.h"

namespace korvan::sentences {
namespace {

using test::Nmea;

// Passed in ready made and expected back character for character, so its checksum field is not
// worked out here.
constexpr const char* kApb = "$ECAPB,A,A,0.123,L,N,V,V,095.0,T,002,095.0,T,095.0,T*00\r\n";

class AutopilotSteering : public testing::Test {
protected:
    // The inputs and the command context both point at the fixture's own route, so a test that
    // changes the route changes it for both.
    AutopilotSteering() {
        in.trackControlEnabled = true;
        in.autopilotPortUsable = true;
        in.route = &route;
        in.dataStatus = 'A';
        in.courseToSteerDeg = 47.3;
        in.GpsQuality = 1;
        in.SatellitesInUse = 8;
        in.primaryPositionText = "5430.0000,N,01015.0000,E";
        in.utcHour = 12, in.utcMinute = 34, in.utcSecond = 56;
        in.sogKnots = 12.0;
        in.headingForCalculationsDeg = 200.0;
        in.emri.headingFreshness = 21;
        in.emri.statusFreshness = 21;
        commands.certificationCode = "0A1B2C3D";
        commands.route = &route;
    }
    // The inputs and the command context each carry a type, so both are set; the memory is updated
    // in place.
    std::vector<AutopilotSentence> Steer(int type) {
        in.tcApType = type;
        commands.tcApType = type;
        return AutopilotSteeringSentences(in, kApb, commands, memory);
    }
    // The texts alone, framed.
    static std::vector<std::string> Texts(const std::vector<AutopilotSentence>& list) {
        std::vector<std::string> texts;
        for (const auto& s : list) texts.push_back(s.text);
        return texts;
    }
    static std::vector<std::string> Framed(std::initializer_list<const char*> bodies) {
        std::vector<std::string> texts;
        for (const char* b : bodies) texts.push_back(Nmea(b));
        return texts;
    }

    OutputRoute route = test::ThreeWaypointRoute();
    SteeringInputs in;
    TrackControlContext commands;
    EmriSteeringMemory memory;
};

TEST_F(AutopilotSteering, NP2025SendsApbCrossTrackTurnRateAndPosition) {
    route.turnInProgress = true;  // 12 kn on 0.50 NM: 22.9 degrees per minute
    const auto list = Steer(kAutopilotNP2025);
    const std::vector<AutopilotSentence> expected = {
        {kApb, false, false},
        {Nmea("$PANZXTD,A,0.123,L,N"), false, false},
        {Nmea("$PANZPSR,0.0,V,22.9,A"), true, false},
        {Nmea("$EIGGA,123456,5430.0000,N,01015.0000,E,1,8"), false, false},
    };
    EXPECT_EQ(list, expected);

    // no fix: no GGA; outside a turn: no turn rate; sensors lost for 2 s: no GGA either
    route.turnInProgress = false;
    in.GpsQuality = 0;
    in.dataStatus = 'V';
    EXPECT_EQ(Texts(Steer(kAutopilotNP2025)), (std::vector<std::string>{kApb, Nmea("$PANZXTD,V,0.123,L,N")}));
    in.GpsQuality = 1;
    in.TrackSensorLossSeconds = 2;
    EXPECT_EQ(Steer(kAutopilotNP2025).size(), 2u);
}

TEST_F(AutopilotSteering, NP5500GetsStatusAndCrossTrackCommandsThroughTheQueue) {
    // The ready-made APB is not among the NP5500's sentences. The status sentence carries the code
    // from the command context.
    const std::vector<AutopilotSentence> expected = {
        {Nmea("$PANZEST,A,0A1B2C3D,,"), true, true},
        {Nmea("$PANZXTD,A,0.123,L,N"), true, true},
    };
    EXPECT_EQ(Steer(kAutopilotNP5500), expected);
}

TEST_F(AutopilotSteering, NothingWithoutTrackControlOrPort) {
    // Each condition is withdrawn alone and put back before the next, which shows that either one
    // is enough to silence the type.
    for (int type : {0, 1, 2, 3, 4}) {
        in.trackControlEnabled = false;
        EXPECT_TRUE(Steer(type).empty());
        in.trackControlEnabled = true;
        in.autopilotPortUsable = false;
        EXPECT_TRUE(Steer(type).empty());
        in.autopilotPortUsable = true;
    }
    EXPECT_TRUE(Steer(kAutopilotAP80).empty());
}

TEST_F(AutopilotSteering, EmriSteersWhileATrackModeRequestRuns) {
    EXPECT_TRUE(Steer(kAutopilotEmri).empty());  // no track mode request

    // Steering needs this countdown running. The 228.5 below is the cross-track error in metres,
    // 0.1234 NM × 1852, and L comes from its negative sign.
    in.trackModeCountdown = 10;
    in.emri.modeLetters = {'A', 'R', ' ', ' ', ' '};
    // outside a turn: 2000, an empty field, 0000; the next leg's course
    EXPECT_EQ(Texts(Steer(kAutopilotEmri)), Framed({"$PESSA,,047.3,,,,,,,,,",
                                                    "$PESSD,,,0.50,N,,,,,,R,G,I,T,2000,,0000",
                                                    "$PESSX,228.5,L,095.0,"}));
    // during a turn, with SOG, a running track request: 4000 and the course of the leg turned onto
    route.turnInProgress = true;
    in.emriSendPessdSog = true;
    in.trackRequestCountdown = 3;
    EXPECT_EQ(Texts(Steer(kAutopilotEmri)), Framed({"$PESSA,,047.3,,,,,,,,,",
                                                    "$PESSD,,,0.50,N,,,12.00,N,,R,G,I,C,2000,,4000",
                                                    "$PESSX,228.5,L,040.0,"}));
}

TEST_F(AutopilotSteering, Fap3000TrackSteeringAndTurnPhase) {
    in.trackModeCountdown = 5;
    // Outside a turn the radius is that of waypoints[1], 120 sent as 1.20. The course is the
    // active leg's 040.0, not the 47.3 to steer.
    in.wolDist = 10;  // 0.10 NM
    // outside a turn: the radius of the coming turn, the active leg's course
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)), Framed({"$PESSA,,040.0,,,,,,,,,",
                                                       "$PESSD,,,1.20,N,,,,,,R,G,I,T,4000,,0000",
                                                       "$PESSX,228.5,L,040.0,"}));
    // The course and radius just sent stay in the memory, which the hold sentences of later calls
    // draw on.
    EXPECT_DOUBLE_EQ(memory.courseDeg, 40.0);
    EXPECT_NEAR(memory.radiusNm, 1.2, 1e-6);
    EXPECT_FALSE(memory.trackSent);

    route.turnInProgress = true;
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)), Framed({"$PESSA,,047.3,,,,,,,,,",
                                                       "$PESSD,,,0.50,N,,,,,,R,G,I,T,4000,,4000",
                                                       "$PESSX,228.5,L,040.0,"}));
    EXPECT_TRUE(memory.trackSent);

    // on the new leg's side within the wheel-over distance: the turn is told as done
    in.TurnLegReached = true;
    in.distanceToTurnNm = 0.05;
    in.emriSendPessdSog = true;
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)), Framed({"$PESSA,,040.0,,,,,,,,,",
                                                       "$PESSD,,,0.50,N,,,12.00,N,,R,G,I,T,4000,,0000",
                                                       "$PESSX,228.5,L,040.0,"}));
    EXPECT_FALSE(memory.trackSent);
}

TEST_F(AutopilotSteering, Fap3000EchoHeadingHoldAndStops) {
    // the autopilot steers itself: echo its heading and modes, the active leg's course
    in.emri.modeLetters = {'H', 'A', 'B', 'C', 'D'};
    in.emri.lastHeading = 123.4;
    in.trackModeCountdown = 5;
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)),
              Framed({"$PESSA,,123.4,,,,,,,,,", "$PESSD,,,,,,,,,H,A,B,C,D,,,", "$PESSX,228.5,L,040.0,"}));

    // heading hold within 5 s of the heading button: the ship's heading, stored course kept
    in.emri.modeLetters = {' ', ' ', ' ', ' ', ' '};
    in.trackModeCountdown = 0;
    in.headingRequestCountdown = 3;
    // A stored course of 33 differs from the ship's heading of 200, which tells the two sources
    // apart: the button sends 200.0 and leaves 33 stored, and the later heading loss sends 033.0.
    memory = {33.0, 1.2, false};
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)), Framed({"$PESSA,,200.0,,,,,,,,,", "$PESSD,,,1.20,N,,,,,A,R,R,I,H,,,",
                                                       "$PESSX,228.5,L,200.0,"}));
    EXPECT_DOUBLE_EQ(memory.courseDeg, 33.0);
    in.headingRequestCountdown = 0;
    in.trackModeCountdown = 5;
    in.TrackControlStop = {false, true};  // both headings lost: hold the stored course
    in.emriSendPessdSog = true;
    EXPECT_EQ(Texts(Steer(kAutopilotFap3000)), Framed({"$PESSA,,033.0,,,,,,,,,",
                                                       "$PESSD,,,1.20,N,,,12.00,N,A,R,R,I,H,,,",
                                                       "$PESSX,228.5,L,033.0,"}));

    // position lost while the turn was asked for, or stale reports: nothing at all
    in.TrackControlStop = {true, false};
    memory.trackSent = true;
    EXPECT_TRUE(Steer(kAutopilotFap3000).empty());
    in.TrackControlStop = {false, false};
    in.emri.statusFreshness = -1;
    EXPECT_TRUE(Steer(kAutopilotFap3000).empty());
}

TEST_F(AutopilotSteering, Fap3000WithoutRoute) {
    std::atomic<int32_t> countdown{0};
    in.tcApType = kAutopilotFap3000;
    // trackSent alone does not bring the track sentence: with the countdown at 0, the stored
    // course and radius go out as a heading hold.
    memory = {40.0, 1.2, true};

    EXPECT_EQ(Texts(Fap3000IdleSentences(in, memory, countdown)),
              Framed({"$PESSA,,040.0,,,,,,,,,", "$PESSD,,,1.20,N,,,,,A,R,R,I,H,,,", "$PESSX,R,0.0,040.0,"}));
    // just after a route change with the turn asked for: the track $PESSD again, countdown down
    countdown = 2;
    EXPECT_EQ(Texts(Fap3000IdleSentences(in, memory, countdown)),
              Framed({"$PESSA,,040.0,,,,,,,,,", "$PESSD,,,1.20,N,,,,,,R,R,I,T,4000,,4000", "$PESSX,R,0.0,040.0,"}));
    EXPECT_EQ(countdown.load(), 1);
    // The countdown of 2 was used and lowered to 1; one of 5 is left as it is.
    countdown = 5;
    Fap3000IdleSentences(in, memory, countdown);
    EXPECT_EQ(countdown.load(), 5);

    in.emri.modeLetters = {'A', 'L', 'B', 'C', 'D'};
    // 7.25 is exact in binary, so rounding to one decimal is a tie, which goes to the even digit:
    // 007.2.
    in.emri.lastHeading = 7.25;
    in.emriSendPessdSog = true;
    EXPECT_EQ(Texts(Fap3000IdleSentences(in, memory, countdown)),
              Framed({"$PESSA,,007.2,,,,,,,,,", "$PESSD,,,,,,,12.00,N,A,L,B,C,D,,,", "$PESSX,R,0.0,"}));

    in.emri.headingFreshness = -1;
    EXPECT_TRUE(Fap3000IdleSentences(in, memory, countdown).empty());
    in.emri.headingFreshness = 21;
    in.tcApType = kAutopilotEmri;
    EXPECT_TRUE(Fap3000IdleSentences(in, memory, countdown).empty());
}

TEST(TurnInUse, RateFromSpeedAndRadius) {
    OutputRoute route = test::ThreeWaypointRoute();
    // The index counts from 0: waypoints[1] has its own radius of 120, or 1.20 NM. At 12 kn that
    // makes 10 radians an hour, about 9.55 degrees a minute.
    const TurnInUse turn = TurnInUseOf(route, 1, 12.0);
    EXPECT_FLOAT_EQ(turn.TurnRadiusInUse, 1.2f);
    EXPECT_NEAR(turn.RateOfTurnInUse, 12.0 * 57.29578 / 1.2 / 60.0, 1e-3);
    // waypoints[0] has no radius of its own, so without the default there is nothing to divide by
    // and the rate must be 0.
    route.defaultRadius = 0;
    EXPECT_EQ(TurnInUseOf(route, 0, 12.0).RateOfTurnInUse, 0.0f);  // no radius: no rate
}

}  // namespace
}  // namespace korvan::sentences
