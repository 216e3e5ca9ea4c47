/*
 * Runs whole output cycles and compares the exact sentences a port receives, with their checksums
 * already verified and cut off. The tests set state fields and pending requests, run the cycle and
 * then check that a request was consumed, even where nothing was sent for it. They cover the
 * bridge watch, replay, the autopilot position port, the time source of RMC, the Navtex feed and
 * the AIS identification answer.
 */
#include "sentences/output/OutputCycle.h"

#include <cstring>

#include "sentences/output/test/CycleFixture.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetSnapshot.h"

namespace korvan::sentences::test {
namespace {

using Sentences = std::vector<std::string>;

class OutputCycle : public CycleFixture {};

TEST_F(OutputCycle, BridgeWatchSendsEveWithActivityAndTheEmergencyCallOncePerChange) {
    state.settings.bnwasPort = 1;
    state.settings.fitnessAlarmMode = 1;
    // An age of -1 sends nothing, yet the pending flag is still taken.
    state.navigation.OperatorActivityAge = -1;
    BnwasOutputPending = true;
    EXPECT_EQ(Cycle(1), Sentences{});
    EXPECT_FALSE(BnwasOutputPending.load());

    state.navigation.OperatorActivityAge = 3;
    state.settings.bnwasTagInEve = true;
    // The fake's reported state is still false, so this is a change and ALR goes out with V.
    // Taking the state makes both equal, which is why the next cycle sends EVE alone.
    links.emergencyActive = true;
    BnwasOutputPending = true;
    EXPECT_EQ(Cycle(1), (Sentences{"$EIEVE,,BNWAS,Operator activity", "$TCALR,,260,A,V,Emergency Call"}));
    BnwasOutputPending = true;
    EXPECT_EQ(Cycle(1), Sentences{"$EIEVE,,BNWAS,Operator activity"});
    links.emergencyActive = false;
    // An age of 12 no longer counts as activity, while 3 did, so what remains is the ALR for the
    // ended call, now with A.
    state.navigation.OperatorActivityAge = 12;
    BnwasOutputPending = true;
    EXPECT_EQ(Cycle(1), Sentences{"$TCALR,,260,A,A,Emergency Call"});
}

TEST_F(OutputCycle, ReplayRunsOnlyTheBridgeWatch) {
    // RMC is selected on port 0 so that its silence shows the effect of replay and not an empty
    // selection.
    state.settings.TransmitMask[0] = kXmitRmc;
    state.settings.bnwasPort = 1;
    state.settings.fitnessAlarmMode = 1;
    state.navigation.OperatorActivityAge = 0;
    state.navigation.replayActive = true;
    BnwasOutputPending = true;
    EXPECT_EQ(Cycle(0), Sentences{});
    // The cycle helper read port 0; the bytes for port 1 have waited in its terminal since the
    // same cycle.
    EXPECT_EQ(SplitSentences(ports.Read(1)), Sentences{"$EIEVE,,,Operator activity"});
}

TEST_F(OutputCycle, AutopilotPositionPortGetsGgaVtgZdaOnlyForARealFix) {
    state.settings.slotPort[20] = 2;
    state.settings.tcApType = 2;
    state.navigation.sensorTimeouts[0] = 5;
    state.navigation.sensorTimeouts[2] = 9;
    EXPECT_EQ(Cycle(2), (Sentences{"$EIGGA,102030,5440.000,N,01020.000,E,1,,,,,,,,", "$IIVTG,33.0,T,,,10.5,N,,,A",
                                   "$EIZDA,102030.456,16,12,2026,,"}));
    // Two cases: source 11 with the simulator off, and source 0 with it on. Either one withholds
    // GGA and VTG, while ZDA still goes out.
    for (int source : {11, 0}) {
        state.navigation.positionSource = source;
        state.navigation.SimulatorActive = source == 0;
        EXPECT_EQ(Cycle(2), Sentences{"$EIZDA,102030.456,16,12,2026,,"}) << source;
    }
}

TEST_F(OutputCycle, RmcUsesTheReceivedTimeOnlyWhileZdaIsFresh) {
    state.settings.TransmitMask[0] = kXmitRmc;
    // This date and time differ from the fixed ship clock, so the expected text tells which of the
    // two was used.
    OwnShipSensors.utcYear = 2026, OwnShipSensors.utcMonth = 3, OwnShipSensors.utcDay = 9;
    OwnShipSensors.utcHour = 1, OwnShipSensors.utcMinute = 2, OwnShipSensors.utcSecond = 3;
    // The fixture has already published a cleared record, so the new values need publishing again.
    PublishOwnShipSnapshot();
    state.navigation.sensorTimeouts[15] = 4;
    EXPECT_EQ(Cycle(), Sentences{"$EIRMC,010203,A,5440.000,N,01020.000,E,10.5,33.0,090326,,,A"});
    state.navigation.sensorTimeouts[15] = 0;
    // Quality 0 turns the status from A to V. Independently of that, the expired timeout brings
    // back the ship clock's 102030 and 161226.
    state.navigation.GpsQuality = 0;
    EXPECT_EQ(Cycle(), Sentences{"$EIRMC,102030,V,5440.000,N,01020.000,E,10.5,33.0,161226,,,A"});
}

TEST_F(OutputCycle, NavtexFeed) {
    state.settings.slotPort[26] = 2;
    EXPECT_EQ(Cycle(2), Sentences{});
    NrmRequestPending = true;
    state.settings.ntSendZdaRmc = true;
    state.settings.timeZoneSteps = -13;
    state.navigation.navtexChannel = 4;
    // The month counts from 0 and the year from 2000: 16, 11, 26 prints as 16,12,2026. The date
    // equals the ship clock's, but the time 000000 differs from its 10:20:30.
    state.navigation.pcDay = 16, state.navigation.pcMonth0 = 11, state.navigation.pcYear2000 = 26;
    EXPECT_EQ(Cycle(2), (Sentences{"$EICRQ,NRM", "$EIZDA,000000.00,16,12,2026,-2",
                                   "$EIRMC,000000,A,5440.000,N,01020.000,E,10.5,33.0,161226,,,A"}));
    EXPECT_FALSE(NrmRequestPending.load());
}

TEST_F(OutputCycle, AisIdentificationAnswersTheNearestBearingBelowFiveDegrees) {
    // A number of -1 marks a slot as unused. The table outlives the test, so slots are cleared
    // first and slot 0 again at the end.
    for (Arpa_typ& t : TargetTable) t.Number = -1;
    auto put = [](int slot, float bearing, uint32_t mmsi) {
        Arpa_typ& t = TargetTable[std::size_t(slot)];
        t.Number = slot + 1;
        t.Bearing = bearing;
        // Prints as 2.5, rounded to one decimal; the destination below is cut to its first 15
        // characters.
        t.Distance = 2.46f;
        t.Dynamic.Mmsi = mmsi;
        std::strcpy(t.Static.CallSign, "DABC");
        std::strcpy(t.Static.ShipName, "SHIP ONE");
        std::strcpy(t.Static.Destination, "HAMBURG VIA KIEL CNL");
    };
    put(0, 355.0f, 111111111);  // exactly 5.0 degrees off
    put(4, 357.0f, 211234560);  // 3.0 off
    put(9, 3.0f, 311111111);    // 3.0 off across north: the first slot keeps it
    PublishTargetSnapshot();
    SetAisIdentificationRequest({2, 0.0, 7});
    EXPECT_EQ(Cycle(2), Sentences{"$POAIS, 7,M,211234560,DABC,SHIP ONE,HAMBURG VIA KIE,2.5"});
    // The slot left is exactly 5.0 degrees off, which is outside the limit: no answer is sent, but
    // the request is used up and its channel reads -1.
    TargetTable[4].Number = TargetTable[9].Number = -1;
    PublishTargetSnapshot();
    SetAisIdentificationRequest({2, 0.0, 8});
    EXPECT_EQ(Cycle(2), Sentences{});
    EXPECT_EQ(TakeAisIdentificationRequest().aisIdRequestChannel, -1);
    TargetTable[0].Number = -1;
    PublishTargetSnapshot();
}

}  // namespace
}  // namespace korvan::sentences::test
