/*
 * Checks the conning sentences field by field, and then who receives them. The content tests
 * change the fixture's state and read sentences back without running a cycle; the delivery tests
 * run a cycle and compare what reached the recorded client links and the output ports. A test that
 * moves along the route has to recompute the stored route values before it reads the route
 * sentence.
 */
#include "sentences/conning/ConningOutput.h"

#include "core/settings/IniGlobals.h"
#include "sentences/conning/test/ConningFixture.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::sentences::test {
namespace {

using Sentences = std::vector<std::string>;

// Reduces sentences to their addresses for the delivery tests, where it matters only which
// sentences arrive and in what order.
class ConningOutput : public ConningFixture {
protected:
    // Addresses of the sentences in `list`.
    static Sentences Addresses(const Sentences& list) {
        Sentences out;
        for (const std::string& s : list) out.push_back(FieldsOf(s)[0]);
        return out;
    }
};

TEST_F(ConningOutput, ConningSentencesCarryTheirFieldsInOrder) {
    EXPECT_EQ(ClientSentences(),
              (Sentences{kCycleRmc, "$PZRVC,2,261,11.3,10.0,2147483647,45.0,7.5,-12.5,7,30.0,8.0,0.2,-0.1,11.0,3.5,A",
                         "$PZRVW,80.0,170.0,3.00,0.250000,-0.125,N,0.15,-5.0,7.3,21.5,3,A",
                         "$PZRVX,1,82.5,15.0,12.5,0.50,T,2,28,Off track,A"}));
}

// The depth field minus the metres field equals depth minus draught. A draught of 7.2 m is sent as
// 8 and raises the depth of 10.0 by 0.8 to 10.8, and 10.8 - 8 = 10.0 - 7.2. At 7.1 m the metres
// stay 7 and the depth drops by 0.1 to 9.9, so 71 and 72 lie on either side of the rounding step.
TEST_F(ConningOutput, DraughtSplitsIntoWholeMetresAndADepthCorrection) {
    const struct {
        int32_t draughtDm;
        const char* depthField;
        const char* metresField;
    } cases[] = {{70, "10.0", "7"}, {71, "9.9", "7"}, {72, "10.8", "8"}, {75, "10.5", "8"}, {0, "10.0", "0"}};
    for (const auto& c : cases) {
        state.settings.draughtDm = c.draughtDm;
        const Sentences fields = FieldsOf(ClientSentence("$PZRVC"));
        ASSERT_EQ(fields.size(), 17u);
        EXPECT_EQ(fields[4], c.depthField) << c.draughtDm;
        EXPECT_EQ(fields[9], c.metresField) << c.draughtDm;
    }
}

TEST_F(ConningOutput, RouteSentenceOnTheLastLegAndInTurns) {
    struct Case {
        const char* name;
        int current;
        bool turn;
        double sog;
        // next course, time to go, next-leg length, turn waypoint number
        const char *nextCourse, *timeToGo, *nextLeg, *turnWaypoint;
    };
    // On a leg the turn waypoint number is current + 1 and the next leg is the one starting at
    // index current. In a turn both are one lower, so current 3 gives number 3 and the 7.3 of
    // index 2. A value of -1 means there is none: no next leg after the last one, no time to go at
    // zero speed.
    const Case cases[] = {
        {"on a middle leg", 2, false, 12.0, "170.0", "0.250000", "7.3", "3"},
        {"on the last leg", 3, false, 12.0, "-1.0", "0.250000", "-1.0", "4"},
        {"turning onto the last leg", 3, true, 12.0, "-1.0", "0.250000", "7.3", "3"},
        {"stopped", 2, false, 0.0, "170.0", "-1.000000", "7.3", "3"},
    };
    for (const Case& c : cases) {
        state.route.current = c.current;
        state.route.turnInProgress = c.turn;
        // The stored route values do not follow the route by themselves, so this has to come after
        // the two assignments above.
        UpdateRouteValues(c.sog);
        const Sentences f = FieldsOf(ClientSentence("$PZRVW"));
        ASSERT_EQ(f.size(), 13u) << c.name;
        EXPECT_EQ(f[2], c.nextCourse) << c.name;
        EXPECT_EQ(f[4], c.timeToGo) << c.name;
        EXPECT_EQ(f[9], c.nextLeg) << c.name;
        EXPECT_EQ(f[11], c.turnWaypoint) << c.name;
    }
    // Without a monitored route the sentence is left out altogether, not sent with -1 in its
    // fields.
    state.route.monitoringActive = false;
    EXPECT_EQ(ClientSentence("$PZRVW"), "");
}

TEST_F(ConningOutput, TrackControlSentenceFromEitherAutopilot) {
    struct Case {
        const char* name;
        bool trackControl;
        bool routeMonitored;
        int sensorId24;
        int freshness;
        bool turn;
        const char* expected;  // "" none
    };
    // Track control takes the radius from the route in hundredths: 50 at waypoint 2 gives 0.50,
    // and in a turn the 30 of waypoint 1 gives 0.30. Slot 24 brings its own 0.35, and counts only
    // with id 46 and a freshness above 0. The speed comes from the route in both, or is -1.0 when
    // none is monitored.
    const Case cases[] = {
        {"track control on a leg", true, true, 0, 0, false, "$PZRVX,1,82.5,15.0,12.5,0.50,T,2,28,Off track,A"},
        {"track control in a turn", true, true, 0, 0, true, "$PZRVX,1,82.5,15.0,12.5,0.30,T,2,28,Off track,A"},
        {"track control, no route", true, false, 0, 0, false, "$PZRVX,1,82.5,15.0,-1.0,-1.00,T,2,28,Off track,A"},
        {"slot 24 fresh", false, false, 46, 5, false, "$PZRVX,1,90.0,7.0,-1.0,0.35,R,2,28,Off track,A"},
        {"slot 24 fresh on a route", false, true, 46, 1, false, "$PZRVX,1,90.0,7.0,12.5,0.35,R,2,28,Off track,A"},
        {"slot 24 status 20 s old", false, false, 46, 0, false, ""},
        {"slot 24 of another kind", false, false, 45, 5, false, ""},
    };
    // These values and the letter 'R' differ from status A and the route's 'T', so the expected
    // text shows which autopilot supplied them. The freshness is replaced in each case.
    state.conning.autopilotStatusB = {90.0f, 7.0f, 0.35f, 'R', 0};
    for (const Case& c : cases) {
        state.settings.trackControlEnabled = c.trackControl;
        state.settings.sensorId24 = c.sensorId24;
        state.conning.autopilotStatusB.freshness = c.freshness;
        state.route.monitoringActive = c.routeMonitored;
        state.route.turnInProgress = c.turn;
        EXPECT_EQ(ClientSentence("$PZRVX"), c.expected) << c.name;
    }
}

TEST_F(ConningOutput, TextFieldsNeverBreakTheSentence) {
    // No mode reported yet: an empty field, not a NUL inside the sentence.
    state.route.autopilotModeLetter = 0;
    // Comma, star and dollar sign have a meaning in a sentence, so each is replaced by a space.
    // The accented letter leaves as the single byte 0xFC.
    state.conning.topAlertText = "CPA: SHIP,NAME*1 $Tür";
    const std::string x = ClientSentence("$PZRVX");
    EXPECT_EQ(x.find('\0'), std::string::npos);
    EXPECT_EQ(x, "$PZRVX,1,82.5,15.0,12.5,0.50,,2,28,CPA: SHIP NAME 1  T\xFCr,A");

    // No station id (or one that is no field character): each sentence ends in a comma.
    for (const char* id : {"", ","}) {
        state.settings.StationIdLetter = id;
        for (const char* address : {"$PZRVC", "$PZRVW", "$PZRVX"}) {
            const std::string s = ClientSentence(address);
            ASSERT_FALSE(s.empty()) << address;
            EXPECT_EQ(s.back(), ',') << address << " with id '" << id << "'";
        }
    }
}

TEST_F(ConningOutput, WhatTheClientsAndThePzrvPortGet) {
    struct Case {
        const char* name;
        bool clients;
        int port;
        bool all;
        int8_t headingAge;
        Sentences toClients, toPort;
    };
    const Sentences none;
    const Sentences conning{"$PZRVC", "$PZRVW", "$PZRVX"};
    const Sentences withRmc{"$EIRMC", "$PZRVC", "$PZRVW", "$PZRVX"};
    // Port -1 means no port. A client gets the RMC with the three conning sentences whatever the
    // port settings are. The port gets RMC and heading only with the all setting, and the heading
    // only while its age is above 0.
    const Case cases[] = {
        {"nobody", false, -1, true, 3, none, none},
        {"a client", true, -1, true, 3, withRmc, none},
        {"the port", false, 1, false, 3, none, conning},
        {"the port with all", false, 1, true, 3, none, {"$EIRMC", "$EIHDT", "$PZRVC", "$PZRVW", "$PZRVX"}},
        {"the port with all, heading invalid", false, 1, true, 0, none, withRmc},
        {"both", true, 1, false, 3, withRmc, conning},
    };
    state.settings.TransmitMask[0] = kXmitRmc;  // the cycle's RMC also goes to port 0
    for (const Case& c : cases) {
        // The links go on collecting, so each case needs an empty record to compare exactly.
        links.clients.clear();
        state.conning.outputClientConnected = c.clients;
        state.settings.serialPzrvPort = c.port;
        state.settings.serialPzrvAll = c.all;
        OwnShipSensors.headingAge = c.headingAge;
        PublishOwnShipSnapshot();
        EXPECT_EQ(Cycle(0), Sentences{kCycleRmc}) << c.name;
        EXPECT_EQ(Addresses(SplitSentences(ports.Read(1, std::chrono::milliseconds(50)))), c.toPort) << c.name;
        Sentences toClients;
        for (const std::string& s : links.clients) toClients.push_back(FieldsOf(s.substr(0, s.rfind('*')))[0]);
        EXPECT_EQ(toClients, c.toClients) << c.name;
    }
}

TEST_F(ConningOutput, PzrvPortGetsTheBytesWithValidChecksums) {
    state.settings.serialPzrvPort = 2;
    state.settings.serialPzrvAll = true;
    const Sentences got = Cycle(2);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], kCycleRmc);
    // The heading is padded to three whole digits, 5.3 becoming 005.3.
    EXPECT_EQ(got[1], "$EIHDT,005.3,T");
    EXPECT_EQ(got[2], "$PZRVC,2,261,11.3,10.0,2147483647,45.0,7.5,-12.5,7,30.0,8.0,0.2,-0.1,11.0,3.5,A");
}

TEST_F(ConningOutput, AFailingClientSendDoesNotStopThePort) {
    links.failClientSends = true;
    state.conning.outputClientConnected = true;
    state.settings.serialPzrvPort = 1;
    // No transmit mask is set for port 0 in this test, so it gets no RMC either.
    EXPECT_EQ(Cycle(0), Sentences{});
    EXPECT_EQ(Addresses(SplitSentences(ports.Read(1))), (Sentences{"$PZRVC", "$PZRVW", "$PZRVX"}));
    EXPECT_TRUE(NetworkOutputLock.try_lock()) << "the lock is released";
    // The successful try_lock has taken the lock, so it has to be given back.
    NetworkOutputLock.unlock();
}

TEST_F(ConningOutput, SettingsCaptureTakesOnlyPortsOneToTwelve) {
    // The setting is a zero-based index: 0 to 11 are the twelve ports, and the values tried
    // outside that range become -1. Only the first pair names its type, from which the element
    // type of the list is deduced.
    for (const auto& [index, expected] : {std::pair{-1, -1}, {0, 0}, {11, 11}, {12, -1}, {15, -1}}) {
        core::IniGlobals.serial_PZRV_port = index;
        OutputSettings s;
        CaptureOutputSettings(s);
        EXPECT_EQ(s.serialPzrvPort, expected) << index;
    }
    // The settings outlive the test, so the port written in the loop must not stay behind.
    korvan::test::ResetProgramState();
}

}  // namespace
}  // namespace korvan::sentences::test
