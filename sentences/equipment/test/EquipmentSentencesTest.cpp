// Equipment sentences: received bearings, TriNav reference, chains, targets (both hemispheres)
// and lines, the position lists, the interference monitor and the route controller.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

// The received-points table, TriNav reference, hooks and handler registrations are globals that
// outlive a test, so SetUp puts them in a known state and TearDown removes what was registered.
class EquipmentSentences : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        ResetTargetState(nullptr);
        receivedPoints.fill({});
        triNavPosition = {};
        triNavHeading = 0.0;
        TestHooks() = TestProgram{};
        RegisterEquipmentSentenceHandlers();
    }
    void TearDown() override {
        // A null handler undoes each registration; a sentence code added to the registration
        // function needs adding here too.
        for (int code : {kPRHO, kPOBLN, kPRTNS, kDNxx, kPGIST, kPBRV, kPZRVC}) RegisterSentenceHandler(code, nullptr);
        TestHooks() = TestProgram{};
        InitTargetTable();
        DecoderFixture::TearDown();
    }
    // Finds a target by its stored number, which includes the 9000 offset, and returns -1 if
    // absent. Check for -1 before using the result as an index.
    static int SlotOf(int32_t number) {
        for (int s = 0; s < kTargetSlots; ++s)
            if (TargetTable[static_cast<size_t>(s)].Number == number) return s;
        return -1;
    }
};

// Covers the choice between true and relative bearing, the wrap past 360, and which rejected
// sentences leave the age alone and which set it to -1.
TEST_F(EquipmentSentences, ReceivedBearings) {
    OwnShipSensors.headingForCalculations = 300.0f;
    // The true bearing is 0, so the relative 90 is used: 90 + 300 = 390, which wraps to 30.
    Feed("$POBLN,E,A,1.0,x,0,x,90");
    EXPECT_EQ(OwnShipSensors.receivedBearing, 30);
    EXPECT_EQ(OwnShipSensors.receivedBearingAge, 10);
    Feed("$POBLN,E,A,1.0,x,123.5,x,90");
    EXPECT_FLOAT_EQ(OwnShipSensors.receivedBearingExact, 123.5f);
    // A true bearing outside the circle (a bearing device's garbage) changes nothing.
    for (const char* outside : {"$POBLN,E,A,,,33369,,,", "$POBLN,E,A,,,360,,,", "$POBLN,E,A,,,-0.5,,,"}) {
        Feed(outside);
        EXPECT_FLOAT_EQ(OwnShipSensors.receivedBearingExact, 123.5f) << outside;
        EXPECT_EQ(OwnShipSensors.receivedBearing, 123) << outside;
    }
    // The 200 in this sentence must not be stored: the letter V ends the handler before any
    // bearing is read, and only the age changes.
    Feed("$POBLN,V,A,1.0,x,200,x,90");
    EXPECT_EQ(OwnShipSensors.receivedBearingAge, -1);
    EXPECT_EQ(OwnShipSensors.receivedBearing, 123);

    OwnShipSensors.headingForCalculations = 10.0f;
    // An accepted sentence would set the age to 10, so starting at 0 makes any wrongly accepted
    // one visible.
    OwnShipSensors.receivedBearingAge = 0;
    for (const char* ignored : {"$PRHO,1,DFSTD,1,2,x,1,2,3,0", "$PRHO,1,DFSTD,1,2,x,1,2,3,360",
                                "$PRHO,1,OTHER,1,2,x,1,2,3,45"}) {
        Feed(ignored);
        EXPECT_EQ(OwnShipSensors.receivedBearingAge, 0) << ignored;
    }
    // 359.9 + 10 = 369.9 wraps to 9.9, and the whole-number form cuts that to 9.
    Feed("$PRHO,1,DFSTD,1,2,x,1,2,3,359.9");
    EXPECT_NEAR(OwnShipSensors.receivedBearingExact, 9.9, 1e-4);
    EXPECT_EQ(OwnShipSensors.receivedBearing, 9);
}

TEST_F(EquipmentSentences, TriNavReferenceAndChains) {
    // The heading of 30 set here is added to each chain bearing checked below, so this sentence
    // has to come first.
    Feed("$PRTNS,P,-33.5,151.25,30");
    EXPECT_NEAR(ce::geo::nrm2deg(triNavPosition.lat), -33.5, 1e-6);
    EXPECT_DOUBLE_EQ(triNavHeading, 30.0);

    // Chain 2 fills entries from 9. The field after the chain number is skipped, then come x,y
    // pairs: (1852, 1852) is 45 degrees off ahead, so 45 + 30 = 75, at a range of the square root
    // of 2 miles.
    Feed("$PRTNS,C,2,0,0,0,500,0,1852,1852,200000,5,0,500,,7");
    const int base = 9;
    EXPECT_EQ(receivedPoints[base + 0].columnA, 0.0);  // (0, 0): empty
    EXPECT_NEAR(receivedPoints[base + 1].columnA, 0.27, 0.001);  // (500, 0): abeam to starboard
    EXPECT_NEAR(receivedPoints[base + 1].columnB, 120.0, 1e-9);
    EXPECT_NEAR(receivedPoints[base + 2].columnA, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(receivedPoints[base + 2].columnB, 75.0, 1e-9);
    EXPECT_EQ(receivedPoints[base + 3].columnA, 0.0);  // beyond 100 km
    EXPECT_NEAR(receivedPoints[base + 4].columnA, 0.27, 0.001);  // (0, 500): dead ahead
    EXPECT_NEAR(receivedPoints[base + 4].columnB, 30.0, 1e-9);
    EXPECT_EQ(receivedPoints[base + 5].columnA, 0.0);  // a missing coordinate
    EXPECT_EQ(core::SensorTimeouts[kTimeoutReceivedObjects], 120);

    // Set to a low value so that the return to 120 can only come from the next sentence, whose
    // chain number 14 is out of range.
    core::SensorTimeouts[kTimeoutReceivedObjects] = 1;
    Feed("$PRTNS,C,14,0,500,500");
    EXPECT_EQ(core::SensorTimeouts[kTimeoutReceivedObjects], 120);
    // Chain 2 ends at entry 17, so a range at 18 or beyond would mean that the refused chain had
    // been written.
    for (const ReceivedPoint& p : receivedPoints) EXPECT_TRUE(p.columnA == 0.0 || &p - receivedPoints.data() < 18);
}

// Each case checks two results that must agree: the target is in the table, and the decoder
// reports that targets changed.
TEST_F(EquipmentSentences, TriNavTargetsNorthAndSouth) {
    NeutralTargetLinks targetLinks;
    ConnectTargetLinks(&targetLinks);
    // The same sentence is accepted in the first case below, so the missing sensor position is the
    // only reason for its refusal here.
    Feed("$PRTNS,T,T,3,54.05,10.0,270,4.5,NORTH");
    EXPECT_EQ(SlotOf(9003), -1);  // no valid sensor position yet
    TargetInputs.sensorPositionValid = true;
    const struct {
        const char* sentence;
        int32_t number;
        bool stored;
    } cases[] = {
        {"$PRTNS,T,T,3,54.05,10.0,270,4.5,NORTH", 9003, true},
        {"$PRTNS,T,T,4,-33.9,151.2,90,3.0,SOUTH", 9004, true},
        {"$PRTNS,T,T,5,54.05,-10.0,90,3.0,WEST", 9005, true},
        {"$PRTNS,T,T,6,95.0,10.0,90,3.0,BADLAT", 9006, false},
        {"$PRTNS,T,T,7,54.0,190.0,90,3.0,BADLON", 9007, false},
        {"$PRTNS,T,X,8,54.0,10.0,90,3.0,NOTTARGET", 9008, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        const int flags = Feed(c.sentence);
        EXPECT_EQ(SlotOf(c.number) >= 0, c.stored);
        EXPECT_EQ((flags & kResultTargetsChanged) != 0, c.stored);
    }
    EXPECT_STREQ(TargetTable[static_cast<size_t>(SlotOf(9004))].Name, "SOUTH");
    // Entry 119 holds the last accepted target, WEST at 54.05. The three refused cases after it
    // carry other latitudes and must not have touched the entry.
    EXPECT_DOUBLE_EQ(receivedPoints[119].columnB, 54.05);
    // targetLinks is local to this test, so it is disconnected before it goes out of scope.
    ConnectTargetLinks(nullptr);
}

// The hooks record what the handlers pass on. The old layout must yield a pair of end points, the
// new one a named item.
TEST_F(EquipmentSentences, TriNavLinesAndPoints) {
    std::vector<std::pair<ce::GeoPoint, ce::GeoPoint>> lines;
    std::vector<TriNavItem> items;
    TestHooks().storeTriNavLine = [&](ce::GeoPoint a, ce::GeoPoint b) { lines.emplace_back(a, b); };
    TestHooks().triNavUpdateItem = [&](const TriNavItem& item) { items.push_back(item); };
    Feed("$PRTNS,L,1,54.0,10.0,-54.5,-10.5");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(ce::geo::nrm2deg(lines[0].second.lat), -54.5, 1e-6);

    // From here on the letter L is read by the new layout: field 2 is the name, fields 3 to 5 the
    // item and vertex numbers, and fields 7 to 11 the five values.
    core::IniGlobals.new_trinav_format = true;
    Feed("$PRTNS,L,EDGE,4,1,2,S,1,2,3,4,5");
    // A point takes its type letter from field 3 and skips field 2, so Q is expected and x is
    // ignored.
    Feed("$PRTNS,A,x,Q,1,1,S,5,4,3,2,1");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "EDGE");
    EXPECT_EQ(items[0].typeLetter, 'X');
    EXPECT_EQ(items[0].itemNumber, 4);
    EXPECT_DOUBLE_EQ(items[0].values[4], 5.0);
    EXPECT_EQ(items[1].kind, 1);
    EXPECT_EQ(items[1].typeLetter, 'Q');
}

TEST_F(EquipmentSentences, PositionLists) {
    // Block 2 goes to entries 5 to 9. West and south must come out negative, and degrees with
    // minutes must convert: 5802.000 S is -(58 + 2/60). The fourth position is left empty.
    Feed("$DNCN,2,5800.000,N,01000.000,E,5801.000,N,01001.000,W,5802.000,S,01002.000,E,,,,,"
         "5804.000,N,01004.000,E,0");
    EXPECT_NEAR(receivedPoints[5].columnB, 58.0, 1e-9);
    EXPECT_NEAR(receivedPoints[6].columnA, -(10 + 1 / 60.0), 1e-9);
    EXPECT_NEAR(receivedPoints[7].columnB, -(58 + 2 / 60.0), 1e-9);
    EXPECT_EQ(receivedPoints[8].columnA, 0.0);  // the missing position leaves its entry
    EXPECT_NEAR(receivedPoints[9].columnB, 58 + 4 / 60.0, 1e-9);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutBearingLink], 60);

    core::IniGlobals.new_orca_format = true;
    // Part 3 of block 3 holds only the block's fifth position, so it lands at 5 * 3 - 5 + 4 = 14.
    // Entry 13 belongs to part 2 and stays empty.
    Feed("$DNCN,3,3,3,5900.000,N,01100.000,E,5901.000,N,01101.000,E");
    EXPECT_NEAR(receivedPoints[14].columnB, 59.0, 1e-9);
    EXPECT_EQ(receivedPoints[13].columnB, 0.0);
    // The part count must be 3; with 2 the sentence is refused, although part 1 would otherwise
    // fill entry 10.
    Feed("$DNCN,3,2,1,5900.000,N,01100.000,E,5901.000,N,01101.000,E");
    EXPECT_EQ(receivedPoints[10].columnB, 0.0);

    Feed("$DNPSR,1,6000.000,N,01200.000,E");
    // SX is not a known suffix, so its latitude of 61 must not reach any of the four
    // single-position entries.
    Feed("$DNPSX,1,6100.000,N,01200.000,E");
    EXPECT_NEAR(receivedPoints[120].columnB, 60.0, 1e-9);
    for (int e : {121, 122, 123}) EXPECT_EQ(receivedPoints[static_cast<size_t>(e)].columnB, 0.0);
}

TEST_F(EquipmentSentences, InterferenceMonitorAndRouteController) {
    std::string status, raw;
    TestHooks().secureSyncUpdateStatus = [&](char a, char b, char c, char d) { status = {a, b, c, d}; };
    TestHooks().routeControllerParse = [&](const std::string& text) { raw = text; };
    // Both switches must be on, because the handlers return early when the monitor or the type 4
    // controller is not in use.
    TestHooks().secureSyncEnabled = [] { return true; };
    TestHooks().routeControllerIsType4 = [] { return true; };
    Configure(kSlotGnssMonitor, 2, kKindGnssMonitor);
    Configure(kSlotRouteController, 3);
    // The same sentence is fed first on channel 5 and then on 2, where the monitor is configured,
    // so only the channel explains the different outcome.
    Feed("$PGIST,AAAAAA,BBBBBB,1.0,A,2.0,B,A,J,N,S", 5);
    EXPECT_TRUE(status.empty());
    Feed("$PGIST,AAAAAA,BBBBBB,1.0,A,2.0,B,A,J,N,S", 2);
    // The four letters come from fields 7 to 10; the A and B in fields 4 and 6 must not appear.
    EXPECT_EQ(status, "AJNS");
    Feed("$PBRV,1,2,3", 3);
    EXPECT_EQ(raw, "$PBRV,1,2,3");
}

// One sentence feeds three sensor slots, each matched to the channel separately, so the wind stays
// untouched until its own slot is set to channel 4.
TEST_F(EquipmentSentences, AnotherStationsConningAsLogDepthAndWind) {
    Configure(kSlotSpeedLog, 4, kKindLogPZRVC);
    Configure(kSlotDepth, 4, kKindDepthPZRVC);
    Feed("$PZRVC,1,2,12.5,34.0,0,270,8.5", 4);
    EXPECT_FLOAT_EQ(OwnShipSensors.speedThroughWater, 12.5f);
    EXPECT_EQ(OwnShipSensors.speedThroughWaterAge, 10);
    EXPECT_FLOAT_EQ(OwnShipSensors.depth, 34.0f);
    EXPECT_EQ(OwnShipSensors.depthAge, 30);
    EXPECT_NE(OwnShipSensors.trueWindDirection, 270.0f);  // wind is not read from this port
    Configure(kSlotWind, 4);
    Feed("$PZRVC,1,2,12.5,0,0,270,8.5", 4);
    EXPECT_FLOAT_EQ(OwnShipSensors.depth, 0.0f);  // a depth of 0 is a depth
    EXPECT_FLOAT_EQ(OwnShipSensors.trueWindDirection, 270.0f);
    EXPECT_FLOAT_EQ(OwnShipSensors.trueWindSpeed, 8.5f);
    // No slot is set to channel 5, so the speed must stay at 12.5.
    Feed("$PZRVC,1,2,3.0,11,0,90,1", 5);
    EXPECT_FLOAT_EQ(OwnShipSensors.speedThroughWater, 12.5f);
}

// Feeds sentences cut short, with empty fields, with text for numbers, with nan and inf, and with
// 1e400, which is too large for a double. The test is that decoding carries on after each one.
TEST_F(EquipmentSentences, MalformedInputIsHandledWithoutHarm) {
    TargetInputs.sensorPositionValid = true;
    uint64_t fed = 0;
    for (const char* s : {"$PRTNS", "$PRTNS,", "$PRTNS,T,T", "$PRTNS,C", "$PRTNS,C,1,x,y,z", "$PRTNS,L,,,",
                          "$PRTNS,P,nan,inf,1", "$DNCN", "$DNCN,99", "$DNPE", "$POBLN", "$PRHO,,,,",
                          "$PRTNS,T,T,-5,1e400,1,1,1,X", "$PZRVC", "$PZRVC,,,,,,,"}) {
        Feed(s);
        ++fed;
    }
    // The same letters take other paths in the new layout, so its short sentences are tried
    // separately.
    core::IniGlobals.new_trinav_format = true;
    for (const char* s : {"$PRTNS,A", "$PRTNS,L", "$PRTNS,B,B", "$PRTNS,V"}) {
        Feed(s);
        ++fed;
    }
    // Each one reached its handler (they all carry a known address and a good checksum) and
    // came back.
    EXPECT_EQ(DecoderCountersOf(0).sentences, fed);
    EXPECT_EQ(SentencesEnded(0), fed);
}

}  // namespace
}  // namespace korvan::sentences::test
