// INS integrity letters from NSR, the INS heartbeat and the route transfer report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/ins/InsSentences.h"

namespace korvan::sentences::test {
namespace {

std::string Letters() { return std::string(InsIntegrity.letters.begin(), InsIntegrity.letters.end()); }

// Runs the real handlers on sentences fed by channel, with an alert manager that exists and a
// recorder for rectified alerts.
class InsSentences : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        ResetInsIntegrity();
        core::IniGlobals.ins_port = 3;  // channel 2
        TestHooks().alarmManagerExists = [] { return true; };
        // Packs key and type into one number, so key 2038 with type t is recorded as 20380000 + t.
        TestHooks().rectifyAlert = [this](int key, int type) { rectified.push_back(key * 10000 + type); };
        RegisterSentenceHandler(kHBT, nullptr);
        RegisterInsSentenceHandlers();
    }
    void TearDown() override {
        RegisterSentenceHandler(kNSR, nullptr);
        RegisterSentenceHandler(kHBT, nullptr);
        ResetInsIntegrity();
        DecoderFixture::TearDown();
    }
    std::vector<int> rectified;
};

TEST(ParseNsr, FieldsGoToTheirLettersAndBadSentencesChangeNothing) {
    InsIntegrityStatus s;
    ASSERT_TRUE(ParseNsr("$INNSR,P,A,F,V,D,N,P,A,N,N,W,P,A", s));
    // The letters are stored in another order than they are sent: fields 3 and 4 (F, V) come
    // first, then 7 and 8 (P, A), then the heading from fields 1 and 2 (P, A).
    EXPECT_EQ(std::string(s.letters.begin(), s.letters.end()), "FVPAPANNDNWPA");
    EXPECT_EQ(s.integrityCountdown, 70);

    // In turn: an empty field, a lower-case letter, an unknown speed mode, twelve fields instead
    // of thirteen, a two-letter field, two fields, and no text.
    for (const char* bad : {"$INNSR,P,A,F,V,D,,P,A,N,N,W,P,A", "$INNSR,P,a,F,V,D,N,P,A,N,N,W,P,A",
                            "$INNSR,P,A,F,V,D,N,P,A,N,N,X,P,A", "$INNSR,P,A,F,V,D,N,P,A,N,N,W,P",
                            "$INNSR,PP,A,F,V,D,N,P,A,N,N,W,P,A", "$INNSR,P,A", ""}) {
        SCOPED_TRACE(bad);
        InsIntegrityStatus t;
        EXPECT_FALSE(ParseNsr(bad, t));
        EXPECT_EQ(std::string(t.letters.begin(), t.letters.end()), "NNNNNNNNNNNNN");
        EXPECT_EQ(t.integrityCountdown, -1);
    }
}

TEST(ParseHbt, IntervalRoundedUpAndAbsentFieldsKeepTheOutputs) {
    char status = '?';
    int32_t interval = 7;
    ASSERT_TRUE(ParseHbt("$INHBT,28.1,A,5", status, interval));
    EXPECT_EQ(status, 'A');
    EXPECT_EQ(interval, 29);
    // The empty interval leaves the 29 of the sentence before, while the status is replaced.
    ASSERT_TRUE(ParseHbt("$INHBT,,V,", status, interval));
    EXPECT_EQ(status, 'V');
    EXPECT_EQ(interval, 29);
    // In turn: a status outside A and V, a sequence number of two digits, a negative interval, and
    // too few fields.
    for (const char* bad : {"$INHBT,30,B,5", "$INHBT,30,A,12", "$INHBT,-3,A,1", "$INHBT,30"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseHbt(bad, status, interval));
    }
}

TEST(ParseRrt, ReportTypesAndFieldLimits) {
    RrtReport r;
    // Exactly six data fields, the least accepted; all but the report type may be empty.
    ASSERT_TRUE(ParseRrt("$INRRT,Q,,,,,", r));
    EXPECT_EQ(r.reportType, 'Q');
    EXPECT_EQ(r.transferStatus, ' ');
    EXPECT_EQ(r.routeStatus, ' ');
    ASSERT_TRUE(ParseRrt("$INRRT,M,HOME,3,WP7,A,P", r));
    EXPECT_EQ(r.routeName, "HOME");
    EXPECT_EQ(r.waypointId, "WP7");
    EXPECT_EQ(r.routeStatus, 'P');
    // The same fields pass with type M; type A refuses them because the waypoint is filled.
    EXPECT_FALSE(ParseRrt("$INRRT,A,HOME,3,WP7,A,P", r));
    // One character more than the 30 a route name may have.
    EXPECT_FALSE(ParseRrt("$INRRT,M," + std::string(31, 'R') + ",3,,A,P", r));
    EXPECT_FALSE(ParseRrt("$INRRT,,HOME,3,,A,P", r));
}

TEST_F(InsSentences, NsrOnTheInsPortKeepsTheLettersAndFeedsTheVeto) {
    // Channel 5 is port 6, not the configured port 3, so the sentence is ignored.
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 5);  // another port
    EXPECT_EQ(InsIntegrity.integrityCountdown, -1);
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 2);
    EXPECT_EQ(InsIntegrity.integrityCountdown, 70);
    // The veto reads the copy the 100 ms timer takes: until then the letters of before.
    EXPECT_EQ(InsIntegrityLetter(InsQuantity::Heading), 0);
    EXPECT_TRUE(TakeInsIntegritySnapshot());
    EXPECT_FALSE(TakeInsIntegritySnapshot());  // nothing changed since
    EXPECT_EQ(InsIntegrityLetter(InsQuantity::Heading), 'F');
    EXPECT_EQ(InsIntegrityLetter(InsQuantity::Position), 'P');
}

TEST_F(InsSentences, IntegrityRunsOutWithoutHeartbeatAndTheNextNsrRectifies) {
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 2);
    rectified.clear();
    // 69 ticks leave the countdown at 1, which still counts as current.
    for (int i = 0; i < 69; ++i) InsIntegritySecondTick();
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 2);  // still current: nothing to rectify
    EXPECT_TRUE(rectified.empty());
    // The second NSR restarted the count at 70, so these ticks bring it to exactly 0. No heartbeat
    // was ever received, hence the letters are cleared.
    for (int i = 0; i < 70; ++i) InsIntegritySecondTick();
    EXPECT_EQ(Letters(), "NNNNNNNNNNNNN");
    TakeInsIntegritySnapshot();
    // The copied countdown is 0, not negative, so the cleared letter itself is returned instead of
    // 0.
    EXPECT_EQ(InsIntegrityLetter(InsQuantity::Heading), 'N');  // no veto
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 2);
    // The countdown was 0 before this NSR, so exactly one alert is rectified.
    EXPECT_EQ(rectified, std::vector<int>{kInsIntegrityLostKey * 10000 + CodeOf(kInsIntegrityLostAlert)});
}

TEST_F(InsSentences, HeartbeatKeepsTheLettersAndStatusVIsNoHeartbeat) {
    Feed("$INNSR,F,A,P,A,P,A,P,A,P,A,W,P,A", 2);
    rectified.clear();
    TestHooks().alarmManagerExists = [] { return false; };
    Feed("$INHBT,30,A,1", 2);
    EXPECT_EQ(InsIntegrity.insHeartbeatCountdown, -1) << "no alert manager yet";
    TestHooks().alarmManagerExists = [] { return true; };
    // Status V is parsed without error but neither starts the countdown nor rectifies anything.
    Feed("$INHBT,30,V,1", 2);
    EXPECT_EQ(InsIntegrity.insHeartbeatCountdown, -1);
    EXPECT_TRUE(rectified.empty());
    Feed("$INHBT,30,A,1", 2);
    EXPECT_EQ(InsIntegrity.insHeartbeatCountdown, 40);
    EXPECT_EQ(rectified.size(), 1u);  // the first heartbeat while the integrity is current
    for (int i = 0; i < 70; ++i) {
        // The first heartbeat gives 40 seconds, too few for 70 ticks. After 35 ticks 5 are left,
        // the second heartbeat sets 40 again, and 5 remain when the integrity countdown reaches 0.
        // As the heartbeat never ran out, it rectifies nothing a second time.
        if (i == 35) Feed("$INHBT,30,A,2", 2);
        InsIntegritySecondTick();
    }
    EXPECT_EQ(InsIntegrity.integrityCountdown, 0);
    EXPECT_EQ(InsIntegrity.letters[kInsPositionIntegrity], 'P');  // kept while heartbeats arrive
    // A countdown of 0 is still current: the veto reads the letters.
    TakeInsIntegritySnapshot();
    EXPECT_EQ(InsIntegrityLetter(InsQuantity::Position), 'P');
    EXPECT_EQ(rectified.size(), 1u);
}

TEST_F(InsSentences, HeartbeatHandlerReplacesAnEarlierOneInsteadOfChainingToIt) {
    // Static so that the lambda can count without a capture; set to 0 again because it keeps its
    // value when the test is repeated in one process.
    static int earlier = 0;
    earlier = 0;
    RegisterSentenceHandler(kHBT, [](DecodeContext&, const SentenceFields&) { ++earlier; });
    RegisterInsSentenceHandlers();
    Feed("$INHBT,30,A,1", 2);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(InsIntegrity.insHeartbeatCountdown, 40);
}

}  // namespace
}  // namespace korvan::sentences::test
