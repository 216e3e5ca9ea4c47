// The decoder's radar and AIS handlers, fed through the decoder as a port delivers them.

#include <cstdint>
#include <thread>
#include <utility>

#include "sentences/ais/AisDecoder.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetSnapshot.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

constexpr int kRadarPort = 1;
constexpr int kAisPort = 2;

// Runs the handlers on a reset target state, with links recording what the target code asks of the
// rest of the program, such as the message boxes it opens.
class TargetSentencesTest : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        ResetTargetState(&links);
        RegisterTargetSentenceHandlers();
    }
    void TearDown() override {
        // links is a member of the fixture and dies with it, so the target code is disconnected
        // from it before the base tear-down.
        ConnectTargetLinks(nullptr);
        DecoderFixture::TearDown();
    }
    // Searches the table from slot 0 and gives the first match or -1. A free slot also has Number
    // -1, so the search is meant for real numbers.
    static int SlotOf(int32_t number) {
        for (int s = 0; s < kTargetSlots; ++s)
            if (TargetTable[static_cast<size_t>(s)].Number == number) return s;
        return -1;
    }
    RecordingLinks links;
};

// Target number 05 shows up in the table as the id base of its source plus 5, so 1005 tells that
// it came through radar 1's slot.
const char* kTtm = "$RATTM,05,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,,T,,,A";

TEST_F(TargetSentencesTest, RadarSelection) {
    // Radar 1 on its sensor port, selecting TTD: TTM is decoded but its time-out stays.
    Configure(kSlotRadarTargets1, kRadarPort, kKindTTDTLB);
    EXPECT_EQ(Feed(kTtm, kRadarPort) & kResultTargetsChanged, kResultTargetsChanged);
    EXPECT_GE(SlotOf(1005), 0);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], -1);
    // Only kind 9 (TTM) refreshes the time-out by TTM; TTD is then ignored.
    for (const auto& [kind, timeout] : {std::pair{0, -1}, std::pair{int{kKindTTM}, 10}}) {
        core::SensorTimeouts[kTimeoutRadarTargets1] = -1;
        Configure(kSlotRadarTargets1, kRadarPort, kind);
        Feed(kTtm, kRadarPort);
        EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], timeout) << kind;
    }
    TargetConnector().LabelMode = true;
    // A valid own position and label mode are the conditions under which the next tests store a
    // TTD, so the refusal below comes from the slot still being set to TTM by the loop's last
    // round.
    TargetInputs.sensorPositionValid = true;
    core::SensorTimeouts[kTimeoutRadarTargets1] = -1;
    Feed("!RATTD,01,01,,01P0h0h0h0h0P0l0,0", kRadarPort);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], -1);
    EXPECT_EQ(SlotOf(1001), -1);
    // A radar datagram source without a configured slot: radar 1 with id base 2000.
    TargetConnector().LabelMode = false;
    Feed(kTtm, 16);
    EXPECT_GE(SlotOf(2005), 0);
    Feed(kTtm, 17);
    EXPECT_GE(SlotOf(4005), 0);
    Feed(kTtm, 5);  // no source
    EXPECT_EQ(SlotOf(5), -1);
}

TEST_F(TargetSentencesTest, TtdAndTlbGoToRadar2WhenRadar1SharesThePortWithAnotherKind) {
    Configure(kSlotRadarTargets1, kRadarPort, 9);  // TTM
    // Both radar slots listen on one port, so the sentence kind decides: radar 1 is set to TTM and
    // leaves the TTD to radar 2, whose id base 3000 turns target 01 into 3001.
    Configure(kSlotRadarTargets2, kRadarPort, kKindTTDTLB);
    TargetConnector().LabelMode = true;
    TargetInputs.sensorPositionValid = true;
    Feed("!RATTD,01,01,,01P0h0h0h0h0P0l0,0", kRadarPort);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets2], 10);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], -1);
    EXPECT_GE(SlotOf(3001), 0);
    EXPECT_EQ(SlotOf(1001), -1);
}

TEST_F(TargetSentencesTest, TtdNeedsAValidOwnPosition) {
    Configure(kSlotRadarTargets1, kRadarPort, kKindTTDTLB);
    TargetConnector().LabelMode = true;
    Feed("!RATTD,01,01,,01P0h0h0h0h0P0l0,0", kRadarPort);
    // The sentence still counts as a sign of life: the time-out is refreshed although the target
    // is dropped for want of a valid own position.
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], 10);
    EXPECT_EQ(SlotOf(1001), -1);
    TargetInputs.sensorPositionValid = true;
    Feed("!RATTD,01,01,,01P0h0h0h0h0P0l0,0", kRadarPort);
    EXPECT_GE(SlotOf(1001), 0);
}

TEST_F(TargetSentencesTest, OsdFeedsTheRadarAndTheOwnShip) {
    Configure(kSlotRadarTargets1, kRadarPort, 9);
    Feed("$RAOSD,35.5,A,36.0,P,12.3,P,,,N", kRadarPort);
    EXPECT_EQ(RadarOwnShips[0].osdCountdown, 5);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarTargets1], 10);
}

TEST_F(TargetSentencesTest, RadarCursor) {
    Configure(kSlotRadarCursor1, kRadarPort);
    Feed("$RARSD,,,1.25,47.5,,,,,0,0,12.0,N,N", kRadarPort);
    // The cursor fields are 0,0 here, so the marker range 1.25 and marker bearing 47.5 are taken
    // instead. Ranges are kept in hundredths: 1.25 becomes 125.
    EXPECT_EQ(OwnShipSensors.cursorRange, 125);
    EXPECT_FLOAT_EQ(OwnShipSensors.cursorBearing, 47.5f);
    EXPECT_EQ(OwnShipSensors.cursorAge, 20);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRadarCursor1], 10);
    EXPECT_FLOAT_EQ(radarRangeScale, 12.0f);
    EXPECT_TRUE(TargetInputs.radarDisplayChanged);
    TargetInputs.arpa1Shown = false;
    Feed("$RARSD,,,1.25,47.5,,,,,0.8,10.0,12.0,N,H", kRadarPort);
    // With arpa1Shown off the cursor range 0.8 is not taken; the same field gives 80 in the next
    // test. The bearing is still worked out, as the following sentence shows.
    EXPECT_EQ(OwnShipSensors.cursorRange, 0);
    // Head-up rotation without true radar: the bearing is relative to the heading.
    OwnShipSensors.headingForCalculations = 100.0f;
    Feed("$RARSD,,,1.25,47.5,,,,,0.8,300.0,12.0,N,H", kRadarPort);
    // 300 relative plus heading 100 is 400, which wraps to 40; the tolerance covers the small
    // remainder.
    EXPECT_NEAR(OwnShipSensors.cursorBearing, 40.0001, 1e-3);
}

TEST_F(TargetSentencesTest, RadarCursorKeepsWhatWasReadBeforeAMalformedNumber) {
    Configure(kSlotRadarCursor1, kRadarPort);
    // With this heading, a head-up rotation applied to the reset bearing 0 would give 100, so the
    // expected 0 shows that the rotation after the bad field was not used.
    OwnShipSensors.headingForCalculations = 100.0f;
    // The cursor bearing is malformed: the range before it is taken; bearing, range scale and
    // rotation keep their reset values.
    Feed("$RARSD,,,1.25,47.5,,,,,0.8,x,12.0,N,H", kRadarPort);
    EXPECT_EQ(OwnShipSensors.cursorRange, 80);
    EXPECT_FLOAT_EQ(OwnShipSensors.cursorBearing, 0.0f);
    EXPECT_EQ(OwnShipSensors.cursorAge, 20);
    EXPECT_FLOAT_EQ(radarRangeScale, 0.0f);
    // A malformed VRM: nothing after it is read, so the cursor is 0.
    Feed("$RARSD,,,1.2.5,47.5,,,,,0.8,10.0,12.0,N,H", kRadarPort);
    EXPECT_EQ(OwnShipSensors.cursorRange, 0);
    // A range no radar sends stays in range.
    Feed("$RARSD,,,,,,,,,99999999999999999999999,10.0,12.0,N,N", kRadarPort);
    // The conversion to hundredths saturates: casting a floating-point value beyond the int32
    // range would be undefined behaviour.
    EXPECT_EQ(OwnShipSensors.cursorRange, INT32_MAX);
}

TEST_F(TargetSentencesTest, VdmAssemblyAndForwarding) {
    Configure(kSlotAis, kAisPort);
    const std::string payload = PositionReport(211000300, 10.0, 54.1);
    // The payload is cut after 20 characters. Both parts carry sequence number 3 and channel A,
    // and the target appears once the second part completes the report.
    const std::string first = "!AIVDM,2,1,3,A," + payload.substr(0, 20) + ",0";
    const std::string second = "!AIVDM,2,2,3,A," + payload.substr(20) + ",0";
    EXPECT_EQ(Feed(first, kAisPort) & kResultTargetsChanged, 0);
    EXPECT_EQ(SlotOf(211000300), -1);
    EXPECT_EQ(Feed(second, kAisPort) & kResultTargetsChanged, kResultTargetsChanged);
    EXPECT_GE(SlotOf(211000300), 0);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutAis], 180);
    // Another input is not accepted unless every input may carry the AIS.
    EXPECT_EQ(Feed("!AIVDM,1,1,,A," + PositionReport(211000301, 10.0, 54.1) + ",0", 7), 0);
    core::IniGlobals.ais_multiport_input = true;
    Feed("!AIVDM,1,1,,A," + PositionReport(211000301, 10.0, 54.1) + ",0", 7);
    EXPECT_GE(SlotOf(211000301), 0);

    TargetInputs.AisClientConnected = true;
    // Nothing empties the list here, so the first 100 sentences, i = 0 to 99, are queued and
    // flagged, and the 101st finds the list at its limit and gets no flag.
    for (int i = 0; i < 101; ++i) {
        const int flags = Feed("!AIVDM,1,1,,B," + PositionReport(211000400, 10.0, 54.1) + ",0", kAisPort);
        EXPECT_EQ((flags & kResultForwarding) != 0, i < 100) << i;
    }
    ASSERT_EQ(forwardingList.size(), kForwardingListLimit);
    EXPECT_EQ(forwardingList[0], "!AIVDM,1,1,,B," + PositionReport(211000400, 10.0, 54.1) + ",0");
}

TEST_F(TargetSentencesTest, VdoTakesTheOwnShipReport) {
    Configure(kSlotAis, kAisPort);
    Configure(kSlotPosition1, kAisPort, kKindPosVDO);
    core::SensorTimeouts[kTimeoutPosition1] = 0;
    EXPECT_EQ(Feed("!AIVDO,1,1,,A," + PositionReport(kOwnMmsi, 10.5, 54.5) + ",0", kAisPort) & 1, 1);
    EXPECT_EQ(aisChannel, kAisPort);
    EXPECT_EQ(PositionSensors[0].position, ce::geo::toGeoPoint(10.5, 54.5));
    EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], 10);
    EXPECT_TRUE(AisDataSeen);
    // Only the AIS transponder's talker counts.
    CloseSerialPorts();
    EXPECT_EQ(aisChannel, -1);  // closing the ports forgets the channel
    Feed("!GPVDO,1,1,,A," + PositionReport(kOwnMmsi, 10.5, 54.5) + ",0", kAisPort);
    EXPECT_EQ(aisChannel, -1);
}

TEST_F(TargetSentencesTest, FailedTransmissions) {
    Configure(kSlotAis, kAisPort);
    core::IniGlobals.ais_alarm_watch = true;
    Feed("$AIABK,211000500,A,12,0,0", kAisPort);
    EXPECT_TRUE(links.boxes.empty());
    // Just the last field differs from the sentence before: 0 counts as delivered and stays
    // silent, 2 counts as failed and opens the box.
    Feed("$AIABK,211000500,A,12,0,2", kAisPort);
    ASSERT_EQ(links.boxes.size(), 1u);
    EXPECT_EQ(links.boxes[0], "Send AIS message: to MMSI 211000500 unsuccessful");
}

TEST_F(TargetSentencesTest, OutputThreadsReadWholeSnapshots) {
    Configure(kSlotRadarTargets1, kRadarPort, 9);
    // Start from a publication of this test's (empty) table, not one an earlier test left.
    PublishTargetSnapshot();
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // Reads without pause while the main thread changes the table. An empty first snapshot needs
    // no check, as front() is reached inside the loop over the targets.
    std::jthread reader([&] {
        while (!stop) {
            const auto snapshot = CurrentTargetSnapshot();
            // Every target of one publication carries the same speed.
            for (const TargetSnapshotEntry& e : snapshot->targets)
                if (e.sogKnots != snapshot->targets.front().sogKnots) ++torn;
        }
    });
    for (int tick = 0; tick < 200; ++tick) {
        char ttm[96];
        for (int n = 1; n <= 10; ++n) {
            // All ten targets of a tick get the speed tick % 50, and neighbouring ticks differ, so
            // two speeds in one snapshot would mean it was taken between two of the ten updates.
            std::snprintf(ttm, sizeof ttm, "$RATTM,%02d,2.5,%d.0,T,%d.0,90.0,T,0.5,3.0,N,,T,,,A", n, n * 10, tick % 50);
            Feed(ttm, kRadarPort);
        }
        PublishTargetSnapshot();
    }
    // Must come before join, since the reader leaves its loop on this flag alone.
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    const auto last = CurrentTargetSnapshot();
    ASSERT_EQ(last->targets.size(), 10u);
    EXPECT_EQ(last->targets[0].number, 1001);
    EXPECT_GE(last->tick, 200u);
}

}  // namespace
}  // namespace korvan::sentences::test
