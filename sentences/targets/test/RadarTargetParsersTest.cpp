/*
 * Checks the OSD, TTM, TLB and TTD parsers from sentence text down to the target table. Case
 * tables vary a sentence field by field, while other tests feed sentences in sequence and rely on
 * what earlier ones stored or linked. The TTD tests build payloads bit by bit with TrackRecord and
 * CpaRecord, whose layout must match the bit offsets the decoder reads. Results are compared in
 * RadarOwnShips, CurrentTargetSentence and the slots of TargetTable.
 */
#include "sentences/ais/AisPayload.h"
#include "sentences/targets/RadarTargetParsers.h"
#include "sentences/targets/test/TargetTestSupport.h"

#include <cmath>

namespace korvan::sentences::test {
namespace {

using RadarParsersTest = TargetFixture;

TEST_F(RadarParsersTest, OsdFields) {
    ASSERT_TRUE(ParseOsd(0, "$RAOSD,35.5,A,36.0,P,12.3,P,,,N"));
    const RadarOwnShip& r = RadarOwnShips[0];
    EXPECT_FLOAT_EQ(+r.heading, 35.5f);
    EXPECT_TRUE(r.headingValid);
    EXPECT_FLOAT_EQ(+r.course, 36.0f);
    EXPECT_EQ(+r.courseReference, 'P');
    EXPECT_FLOAT_EQ(+r.speed, 12.3f);
    EXPECT_EQ(+r.speedReference, 'P');
    // The two fields between the speed reference and the units are empty here, so there is no set
    // and drift to use.
    EXPECT_FALSE(r.setDriftValid);
    EXPECT_EQ(+r.osdCountdown, 5);

    struct Case {
        const char* legend;
        const char* text;
        bool valid;
    } cases[] = {
        {"heading without status", "$RAOSD,35.5,,36.0,P,12.3,P,,,N", false},
        {"status without heading", "$RAOSD,,A,36.0,P,12.3,P,,,N", true},
        {"speed without units", "$RAOSD,35.5,A,36.0,P,12.3,P,,,", false},
        {"eight fields", "$RAOSD,35.5,A,36.0,P,12.3,P,,", false},
        {"a tenth field", "$RAOSD,35.5,A,36.0,P,12.3,P,,,N,X", true},
        {"forty-five fields", "$RAOSD,35.5,A,36.0,P,12.3,P,,,N,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", true},
        {"heading 360", "$RAOSD,360.0,A,36.0,P,12.3,P,,,N", false},
        {"bad course reference", "$RAOSD,35.5,A,36.0,X,12.3,P,,,N", false},
        {"negative speed", "$RAOSD,35.5,A,36.0,P,-1,P,,,N", false},
    };
    // The cases go to radar 1, so the radar 0 values checked above are not touched. Nine fields
    // are the minimum, and additional ones are ignored, even 45 in total.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(ParseOsd(1, c.text), c.valid);
    }
    // An empty heading doesn't refuse the sentence; it only leaves the heading marked invalid.
    ParseOsd(1, "$RAOSD,,A,36.0,P,12.3,P,,,N");
    EXPECT_FALSE(RadarOwnShips[1].headingValid);
    // The last field gives the speed units: 10 km/h divided by 1.852 is 5.399568 knots. The empty
    // course reference is stored as 'N'.
    ASSERT_TRUE(ParseOsd(1, "$RAOSD,,,,,10,W,,,K"));
    EXPECT_NEAR(RadarOwnShips[1].speed, 5.399568, 1e-5);
    EXPECT_EQ(RadarOwnShips[1].courseReference, 'N');
}

// The refused rows each spoil one thing in the valid sentence, such as half a position, a
// three-digit number above 99, no status, or an hour of 24. The valid row comes last, so the
// target checked afterwards can only stem from it.
TEST_F(RadarParsersTest, TtmFieldsAndAcceptance) {
    struct Case {
        const char* legend;
        const char* text;
        int32_t result;
    } cases[] = {
        {"distance without bearing", "$RATTM,01,2.5,,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,,A", 0},
        {"bearing without distance", "$RATTM,01,,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,,A", 0},
        {"neither, tracking", "$RATTM,01,,,,10.0,90.0,T,0.5,3.0,N,SHIP,T,,,A", 0},
        {"target number 100", "$RATTM,100,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,,A", 0},
        {"empty status", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,,,,A", 0},
        {"bad time of data", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,246000,A", 0},
        {"fourteen fields", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,", 0},
        {"valid", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,SHIP,T,,123456.5,A", kTargetStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(ParseTtm(0, 1000, c.text), c.result);
    }
    EXPECT_EQ(RadarOwnShips[0].ttmCountdown, 10);
    // Target number 01 is added to the identity base 1000, which gives 1001.
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(1001))];
    EXPECT_NEAR(+t.Distance, 2.5, 0.01);
    EXPECT_FLOAT_EQ(+t.Cpa, 0.5f);
    EXPECT_EQ(+t.Acquisition, 'A');
    EXPECT_STREQ(t.Name, "SHIP");
}

TEST_F(RadarParsersTest, TtmValuesAndLostTargets) {
    // The leading zero of 099 is accepted and gives 1099. Units 'S' are statute miles, so the
    // distance of 2 becomes 2 x 0.868976 = 1.73795 NM, while the time to CPA stays -3.5.
    EXPECT_EQ(ParseTtm(0, 1000, "$RATTM,099,2,45.0,T,,,,,-3.5,S,,T,,,"), kTargetStored);
    EXPECT_NEAR(CurrentTargetSentence.distance, 1.73795, 1e-4);
    EXPECT_FLOAT_EQ(CurrentTargetSentence.tcpa, -3.5f);
    EXPECT_EQ(CurrentTargetSentence.targetId, 1099);
    // A name of 40 characters is cut to 33 in the TargetSentence.
    const std::string longName(40, 'N');
    ParseTtm(1, 3000, "$RATTM,05,1.0,10.0,T,,,,,,N," + longName + ",T,,,");
    EXPECT_EQ(CurrentTargetSentence.name, longName.substr(0, 33));
    // Lost with neither distance nor bearing: accepted, a known target ages.
    EXPECT_EQ(ParseTtm(0, 1000, "$RATTM,98,,,,,,,,,,,L,,,"), 0);  // unknown target
    // Target 1099 is known from the first sentence of this test, so the lost report without a
    // position counts as stored and moves its age to 61.
    EXPECT_EQ(ParseTtm(0, 1000, "$RATTM,99,,,,,,,,,,,L,,,"), kTargetStored);
    EXPECT_EQ(CurrentTargetSentence.distance, kNotAvailable);
    EXPECT_EQ(+TargetTable[static_cast<size_t>(SlotOf(1099))].Age, 61);
}

// In label mode a TTM number is not added to the base but looked up in the links that TLB
// sentences make. Each step below builds on the link or label left by the step before.
TEST_F(RadarParsersTest, LabelsLinkTtmNumbersInTtdMode) {
    TargetConnector().LabelMode = true;
    EXPECT_EQ(ParseTtm(0, 1000, "$RATTM,12,2.5,45.0,T,,,,,,N,,T,,,"), 0);  // no link yet
    // ParseTlb returns 0 although the link is made, so its effect has to be checked through
    // MapTtmNumber: TTM number 12 now means 1000 + 17 = 1017.
    EXPECT_EQ(ParseTlb(0, 1000, "$RATLB,17,12"), 0);
    EXPECT_EQ(TargetConnector().MapTtmNumber(0, 12), 1017);
    EXPECT_EQ(ParseTtm(0, 1000, "$RATTM,12,2.5,45.0,T,,,,,,N,,T,,,"), kTargetStored);
    const int s = SlotOf(1017);
    ASSERT_GE(s, 0);
    Arpa_typ& t = TargetTable[static_cast<size_t>(s)];

    // A label can carry an MMSI with or without the "MMSI=" prefix. Nine characters with a minus
    // sign are taken as a number too, hence the signed comparison further down.
    ParseTlb(0, 1000, "$RATLB,17,MMSI=211000001");
    EXPECT_EQ(+t.Static.StaticMmsi, 211000001u);
    ParseTlb(0, 1000, "$RATLB,17,211000002");
    EXPECT_EQ(+t.Static.StaticMmsi, 211000002u);
    ParseTlb(0, 1000, "$RATLB,17,-21100000");
    EXPECT_EQ(static_cast<int32_t>(t.Static.StaticMmsi), -21100000);
    // Other text becomes the target's name, cut to 32 characters, and leaves the MMSI from the
    // label before in place.
    ParseTlb(0, 1000, "$RATLB,17,HARBOUR PILOT BOAT WITH A VERY LONG LABEL");
    EXPECT_STREQ(t.Name, "HARBOUR PILOT BOAT WITH A VERY L");
    // Three fields: nothing of the sentence is applied.
    ParseTlb(0, 1000, "$RATLB,17,,5");
    EXPECT_EQ(static_cast<int32_t>(t.Static.StaticMmsi), -21100000);
    // An empty label unlinks and clears the AIS data.
    t.Acquisition = 'A';
    ParseTlb(0, 1000, "$RATLB,17,");
    EXPECT_EQ(+t.Static.StaticMmsi, 0u);
    EXPECT_EQ(+t.Acquisition, 'N');
    EXPECT_EQ(TargetConnector().MapTtmNumber(0, 12), -1);
    // The link is made again, otherwise the check after "-2" would pass without any unlinking.
    ParseTlb(0, 1000, "$RATLB,17,12");
    ParseTlb(0, 1000, "$RATLB,17,-2");  // two characters "-2": unlink as well
    EXPECT_EQ(TargetConnector().MapTtmNumber(0, 12), -1);
    // Twenty-one pairs (42 fields) in one sentence: every pair is applied, the last one too.
    ParseTlb(0, 1000, "$RATLB,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,9,,17,12");
    EXPECT_EQ(TargetConnector().MapTtmNumber(0, 12), 1017);
}

// A tracked-target record of TTD: 90 bits armoured into 15 characters.
std::string TrackRecord(int number, int bearing, int speed, int course, int heading, int status, int distance,
                        int correlation = 0) {
    // The widths add up as 2 + 10 + 4 x 12 + 3 + 1 + 14 + 1 + 1 + 2 + 8 = 90 bits, which is 15
    // characters of 6 bits. The single bit after the distance is 0, so speed and course count as
    // true.
    PayloadWriter w;
    w.Put(0, 2).Put(static_cast<uint64_t>(number), 10).Put(static_cast<uint64_t>(bearing), 12);
    w.Put(static_cast<uint64_t>(speed), 12).Put(static_cast<uint64_t>(course), 12).Put(static_cast<uint64_t>(heading), 12);
    w.Put(static_cast<uint64_t>(status), 3).Put(0, 1).Put(static_cast<uint64_t>(distance), 14).Put(0, 1).Put(0, 1);
    w.Put(0, 2).Put(static_cast<uint64_t>(correlation), 8);
    return w.Armoured();
}
std::string CpaRecord(int cpa, int tcpa) {
    // 2 + 10 + 14 + 14 + 2 = 42 bits give 7 characters. The ten bits after the type stay 0 because
    // the decoder doesn't read them.
    PayloadWriter w;
    w.Put(1, 2).Put(0, 10).Put(static_cast<uint64_t>(cpa), 14).Put(static_cast<uint64_t>(tcpa), 14).Put(0, 2);
    return w.Armoured();
}

class TtdTest : public TargetFixture {
protected:
    void SetUp() override {
        TargetFixture::SetUp();
        // ParseTtd returns 0 at once without label mode. It is set after the base SetUp, so that
        // nothing done there can undo it.
        TargetConnector().LabelMode = true;
    }
    static std::string Sentence(const char* total, const char* number, const char* seq, const std::string& data,
                                const char* fill = "0") {
        return std::string("$RATTD,") + total + "," + number + "," + seq + "," + data + "," + fill;
    }
};

TEST_F(TtdTest, SingleSentenceStoresItsTargets) {
    // The raw values stand for target 7, bearing 90.0, speed 12.0, course 45.0, heading 45.5,
    // status 4 (tracked, no alarm), distance 2.50 and correlation number 3.
    const std::string rec = TrackRecord(7, 900, 120, 450, 455, 4, 250, 3);
    EXPECT_EQ(ParseTtd(0, 1000, Sentence("01", "01", "", rec)), kTargetStored);
    // A message of one sentence is decoded directly and never enters the collector.
    EXPECT_TRUE(TtdCollectors[0].parts.empty());
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(1007))];
    EXPECT_NEAR(+t.Distance, 2.5, 0.01);
    EXPECT_NEAR(+t.Bearing, 90.0, 0.1);
    EXPECT_EQ(+t.Dynamic.Heading, 455);
    EXPECT_EQ(+t.Dynamic.SourceFlags, 3);
    EXPECT_TRUE(t.Flags & kFlagFromTtd);
    EXPECT_EQ(RadarOwnShips[0].ttdCountdown, 10);
}

TEST_F(TtdTest, SentenceFieldRules) {
    const std::string rec = TrackRecord(7, 900, 120, 450, 455, 4, 250);
    struct Case {
        const char* legend;
        std::string text;
    } cases[] = {
        {"two parts without identifier", Sentence("02", "01", "", rec)},
        {"part 3 of 2", Sentence("02", "03", "1", rec)},
        {"lower-case hexadecimal", Sentence("0a", "01", "1", rec)},
        {"one-character total", Sentence("1", "01", "", rec)},
        {"61 payload characters", Sentence("01", "01", "", std::string(61, '0'))},
        {"fill bits 6", Sentence("01", "01", "", rec, "6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(ParseTtd(0, 1000, c.text), 0);
    }
    // None of the refused sentences may have stored target 7, whose record most of them carry.
    EXPECT_EQ(SlotOf(1007), -1);
    TargetConnector().LabelMode = false;
    // The same record in a well-formed sentence is refused once label mode is off.
    EXPECT_EQ(ParseTtd(0, 1000, Sentence("01", "01", "", rec)), 0);
}

TEST_F(TtdTest, PartsAreCollectedPerMessage) {
    const std::string a = TrackRecord(1, 100, 10, 10, 4095, 4, 100);
    const std::string b = TrackRecord(2, 200, 10, 10, 4095, 4, 100);
    // Part 2 arrives first and must wait. When part 1 completes the message, the sorted payload
    // puts target 1 ahead of target 2, which the slot numbers show.
    EXPECT_EQ(ParseTtd(0, 1000, Sentence("02", "02", "3", b)), 0);
    EXPECT_EQ(ParseTtd(0, 1000, Sentence("02", "01", "3", a)), kTargetStored);
    EXPECT_EQ(SlotOf(1001), 0);  // part 1's record first
    EXPECT_EQ(SlotOf(1002), 1);
    // A repeated part 2 decodes the whole message again.
    TargetTable[0].Age = 5;
    // The collector briefly holds three parts, drops the repeated one and is complete again; the
    // age falling from 5 to 0 shows that target 1 was stored anew.
    EXPECT_EQ(ParseTtd(0, 1000, Sentence("02", "02", "3", b)), kTargetStored);
    EXPECT_EQ(+TargetTable[0].Age, 0);
    // Part 1 of message 4 drops what was collected of message 3.
    ParseTtd(0, 1000, Sentence("02", "01", "4", a));
    EXPECT_EQ(TtdCollectors[0].parts.size(), 1u);
    EXPECT_EQ(TtdCollectors[0].sequenceId, 4);
}

TEST_F(TtdTest, RecordRules) {
    const std::string good = TrackRecord(9, 100, 10, 10, 4095, 4, 100);
    // A record with number 0 is skipped, not treated as the end of the payload, so the good record
    // behind it is still stored.
    EXPECT_EQ(DecodeTtdPayload(0, 1000, TrackRecord(0, 100, 10, 10, 4095, 4, 100) + good, 0), kTargetStored);
    EXPECT_EQ(SlotOf(1000), -1);
    EXPECT_GE(SlotOf(1009), 0);
    EXPECT_EQ(DecodeTtdPayload(0, 1000, TrackRecord(3, 100, 10, 10, 4095, 3, 100), 0), 0);
    EXPECT_EQ(DecodeTtdPayload(0, 1000, TrackRecord(5, 100, 10, 10, 4095, 5, 100), 0), 0);
    // The same missing bearing is refused for status 4 and accepted for status 2, a lost target.
    EXPECT_EQ(DecodeTtdPayload(0, 1000, TrackRecord(4, 4095, 10, 10, 4095, 4, 100), 0), 0);
    EXPECT_EQ(DecodeTtdPayload(0, 1000, TrackRecord(4, 4095, 10, 10, 4095, 2, 100), 0), kTargetStored);
    const Arpa_typ& lost = TargetTable[static_cast<size_t>(SlotOf(1004))];
    EXPECT_EQ(+lost.Status, 'L');
    // A record followed by a CPA record: CPA and TCPA go to that target.
    EXPECT_EQ(DecodeTtdPayload(0, 1000, good + CpaRecord(150, 100), 0), kTargetStored);
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(1009))];
    EXPECT_FLOAT_EQ(+t.Cpa, 1.5f);
    EXPECT_FLOAT_EQ(+t.Tcpa, 1.0f);
    // A type-0 record with only 14 characters left stops the loop without error.
    EXPECT_EQ(DecodeTtdPayload(0, 1000, good.substr(0, 14), 0), 0);
}

TEST_F(TtdTest, TimeToCpaRawValues) {
    struct Case {
        int raw;
        float minutes;
    } cases[] = {{100, 1.0f}, {8190, 81.9f}, {8192, kNotAvailable}, {16283, -1.0f}, {16383, 0.0f}};
    // No track record comes first, so only the value left in CurrentTargetSentence is checked and
    // the store's result is ignored. Raw 8190 is the largest positive time, 8192 means not
    // available, and 16383 is the zero end of the negative range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        DecodeTtdCpaRecord(CpaRecord(10, c.raw));
        EXPECT_NEAR(CurrentTargetSentence.tcpa, c.minutes, 1e-4);
        EXPECT_EQ(std::signbit(CurrentTargetSentence.tcpa), std::signbit(c.minutes));  // no "-0.0"
    }
}

}  // namespace
}  // namespace korvan::sentences::test
