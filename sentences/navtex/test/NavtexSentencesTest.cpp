// NAVTEX messages assembled from NRX parts into the ring, repeats, masks from NRM and the text
// escapes.

#include <gtest/gtest.h>

#include <string>

#include "core/navtex/NavtexStore.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/navtex/NavtexSentences.h"

namespace korvan::sentences::test {
namespace {

using core::NavtexRing;
// Noon of day 46000, the moment Take passes by default. The default date in Nrx is six days later,
// so a reception time read from the message cannot be mistaken for this one.
constexpr double kNow = 46000.5;  // a day number

// Builds one NRX sentence without a checksum, as ParseNrx expects it. `date` fills three fields at
// once (day, month, year), and code and status go into sentence 1 only, so a later part leaves
// both fields blank whatever the caller passes.
std::string Nrx(int total, int number, int id, const std::string& text, const char* status = "A",
                const char* code = "LA12", const char* date = "15,12,2025", const char* bad = "0") {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "$CRNRX,%03d,%03d,%02d,%s,1,123000,%s,100,%s,%s,%s", total, number, id,
                  number == 1 ? code : "", date, bad, number == 1 ? status : "", text.c_str());
    return buffer;
}

class NavtexSentences : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        Clear();
    }
    void TearDown() override {
        Clear();
        DecoderFixture::TearDown();
    }
    // Ring, assembly and mask map are globals, so they are emptied before and after each test.
    // With the newest index at 299 the next stored message wraps round to record 0, which the
    // tests count on.
    static void Clear() {
        for (auto& r : NavtexRing) r = core::navtexmsgtyp{};
        core::NavtexNewestIndex = 299;
        NavtexInput = NavtexAssembly{};
        NavtexMaskMap.clear();
    }
    // A sentence that ParseNrx refuses never reaches the assembly. False therefore means either a
    // refused sentence or a message that is not stored yet.
    static bool Take(const std::string& s, double now = kNow) {
        return ParseNrx(s) && TakeNrxSentence(4, s, now);
    }
};

// The less obvious rows: only upper-case "^0D" is removed, while "^0d" decodes to a real carriage
// return; a decoded "^2A" stays in the text although a bare '*' ends it; an escape cut short at
// the end is left as it is; and a sign or blank, which strtol would accept, does not count as a
// hexadecimal digit.
TEST(DecodeSentenceTextEscapes, Table) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"WIND^2C_NE^0D^0A5", "WIND, NE\n5"},
        {"ABC*DEF", "ABC"},
        {"STAR^2AEND", "STAR*END"},
        {"CR^0dKEPT", "CR\rKEPT"},
        {"BAD^ZZX", "BAD*X"},
        {"HALF^4ZX", "HALF*X"},
        {"TAIL^0", "TAIL^0"},
        {"SIGN^+FX", "SIGN*X"},
        {"BLANK^ FX", "BLANK*X"},
        {"NUL^00LOST", "NUL"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        DecodeSentenceTextEscapes(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ParseNrx, FieldRules) {
    EXPECT_TRUE(ParseNrx(Nrx(2, 1, 5, "PART")));
    EXPECT_TRUE(ParseNrx(Nrx(2, 2, 5, "PART")));  // later parts carry no code or status
    EXPECT_FALSE(ParseNrx(Nrx(2, 1, 5, "PART", "A", "")));
    EXPECT_FALSE(ParseNrx(Nrx(2, 3, 5, "PART")));  // number above the total
    EXPECT_FALSE(ParseNrx(Nrx(2, 1, 5, "PART", "A", "LA12", "15,12,")));
    EXPECT_FALSE(ParseNrx(Nrx(2, 1, 5, "PART", "A", "la12")));
    // The same fields as an accepted sentence, but with total, number and identifier unpadded: the
    // widths 3, 3 and 2 are part of the check.
    EXPECT_FALSE(ParseNrx("$CRNRX,2,1,5,LA12,1,123000,15,12,2025,100,0,A,X"));
}

TEST(ParseNrm, RepliesFillTheMaskMap) {
    NavtexMaskMap.clear();
    // Status 'C' passes the field check but leaves the map alone; the same sentence with 'R' is
    // entered under "22", function code 2 followed by frequency index 2.
    EXPECT_TRUE(ParseNrm("$CRNRM,2,2,0000FFFF,00000ABC,C"));
    EXPECT_TRUE(NavtexMaskMap.empty());
    EXPECT_TRUE(ParseNrm("$CRNRM,2,2,0000FFFF,00000ABC,R"));
    ASSERT_EQ(NavtexMaskMap.count("22"), 1u);
    EXPECT_EQ(NavtexMaskMap["22"].typeMask, "00000ABC");
    EXPECT_FALSE(ParseNrm("$CRNRM,2,2,000FFFF,00000ABC,R"));
    EXPECT_FALSE(ParseNrm("$CRNRM,2,2,0000ffff,00000ABC,R"));
    EXPECT_FALSE(ParseNrm("$CRNRM,2,0,0000FFFF,00000ABC,R"));
    NavtexMaskMap.clear();
}

TEST_F(NavtexSentences, PartsOutOfOrderAreStoredOnceInOrder) {
    EXPECT_FALSE(Take(Nrx(3, 1, 7, "ONE_")));
    EXPECT_FALSE(Take(Nrx(3, 3, 7, "THREE")));
    // The missing middle part completes the message, so this call is the one that stores it, with
    // the parts joined by number and not by arrival.
    EXPECT_TRUE(Take(Nrx(3, 2, 7, "TWO_")));
    EXPECT_EQ(core::NavtexNewestIndex, 0);
    const core::navtexmsgtyp& r = NavtexRing[0];
    EXPECT_EQ(r.text, "ONE TWO THREE");
    EXPECT_STREQ(r.code, "LA12");
    EXPECT_EQ(r.channel, 1);
    EXPECT_EQ(r.sequenceId, 7);
    // The reception time is the message's own date and time, 12:30 being 12.5 / 24 of a day, and
    // not the `now` that was passed in.
    EXPECT_NEAR(r.received, 46006.0 + 12.5 / 24.0, 1e-9);  // 15 December 2025 12:30
    EXPECT_TRUE(NavtexInput.navtexChanged);
    EXPECT_EQ(NavtexInput.nrxSequenceId, -1);
    EXPECT_STREQ(NavtexRing[core::kNavtexAssemblyRecord].code, "---");
}

// Once with status 'V' and once with a code that starts with a digit. Each pair has its own
// identifier, so the second pair cannot complete the first, and part two alone must not bring a
// message into the ring.
TEST_F(NavtexSentences, MessageWhosePartOneIsNotValidIsNeverStored) {
    EXPECT_FALSE(Take(Nrx(2, 1, 3, "ONE", "V")));
    EXPECT_FALSE(Take(Nrx(2, 2, 3, "TWO")));
    EXPECT_FALSE(Take(Nrx(2, 1, 4, "ONE", "A", "1A12")));
    EXPECT_FALSE(Take(Nrx(2, 2, 4, "TWO")));
    EXPECT_EQ(core::NavtexNewestIndex, 299);
    EXPECT_TRUE(NavtexRing[0].text.empty());
}

TEST_F(NavtexSentences, PositionsInTheTextAreKept) {
    EXPECT_FALSE(Take(Nrx(2, 1, 1, "58-30.5N_010-20.3E_")));
    ASSERT_TRUE(Take(Nrx(2, 2, 1, "58-31.0N_010-21.0E")));
    EXPECT_NE(NavtexRing[0].position.lat, 0);
    EXPECT_EQ(NavtexRing[0].positions.size(), 2u);
}

TEST_F(NavtexSentences, RepeatsKeepTheBetterTextAndTheOperatorNotes) {
    const double day = 46006.0;
    ASSERT_TRUE(Take(Nrx(1, 1, 1, "GOOD_TEXT", "A", "LA12", "15,12,2025", "2"), day));
    NavtexRing[0].text += "\nOperator Notes: watch the buoy";

    // More bad characters: the stored text stays, the old copy is aged.
    ASSERT_TRUE(Take(Nrx(1, 1, 2, "WORSE", "A", "LA12", "15,12,2025", "9"), day + 0.1));
    // The comparison includes the operator's line added above, so the notes have moved to the new
    // record together with the better text.
    EXPECT_EQ(NavtexRing[1].text, NavtexRing[0].text);
    EXPECT_EQ(NavtexRing[1].progress, 2);
    EXPECT_TRUE(NavtexRing[0].aged);

    // As many bad characters: the new text, with the notes below 30 dashes.
    ASSERT_TRUE(Take(Nrx(1, 1, 3, "FRESH", "A", "LA12", "15,12,2025", "2"), day + 0.2));
    EXPECT_EQ(NavtexRing[2].text, "FRESH\n" + std::string(30, '-') + "\n\nOperator Notes: watch the buoy");

    // Three days later: a new message, the old ones untouched.
    NavtexRing[2].aged = 0;
    // Record 2 was received at 46006.52 and `now` is 46009.6, a gap of 3.08 days, which is over
    // the 2.75 day limit for a repeat.
    ASSERT_TRUE(Take(Nrx(1, 1, 4, "LATER", "A", "LA12", "18,12,2025", "5"), day + 3.6));
    EXPECT_EQ(NavtexRing[3].text, "LATER");
    EXPECT_FALSE(NavtexRing[2].aged);
}

TEST_F(NavtexSentences, FindRecentSkipsKeptAndOldCopies) {
    // The search compares against the assembly record, so its channel and code have to be filled
    // in first.
    NavtexRing[core::kNavtexAssemblyRecord].channel = 1;
    std::snprintf(NavtexRing[core::kNavtexAssemblyRecord].code, 5, "LA12");
    for (int i : {10, 20}) {
        NavtexRing[i].channel = 1;
        std::snprintf(NavtexRing[i].code, 5, "LA12");
    }
    NavtexRing[10].received = kNow - 1.0;
    NavtexRing[20].received = kNow - 3.0;
    // Record 20 has the higher index but is 3 days old, so record 10, at 1 day, is found; once
    // that is kept, nothing is left.
    EXPECT_EQ(FindRecentNavtexMessage(kNow), 10);
    NavtexRing[10].kept = 1;
    EXPECT_EQ(FindRecentNavtexMessage(kNow), -1);
}

TEST_F(NavtexSentences, KeptRecordsAreSkippedWhenStoring) {
    for (auto& r : NavtexRing) r.kept = 1;
    // With a single free record the search for a place has to go right round the ring and come
    // back to 42 each time, overwriting the message before. The codes alternate, so no message
    // finds a copy of itself there.
    NavtexRing[42].kept = 0;
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(Take(Nrx(1, 1, id, "MSG" + std::to_string(id), "A", id == 2 ? "LB12" : "LC12")));
        EXPECT_EQ(core::NavtexNewestIndex, 42);
    }
    EXPECT_EQ(NavtexRing[42].text, "MSG3");
}

TEST_F(NavtexSentences, HandlersTakeOnlyTheReceiverOnlyWhileShown) {
    Configure(kSlotNavtex, 4);
    RegisterNavtexSentenceHandlers();
    Feed(Nrx(1, 1, 1, "HIDDEN"), 4);
    EXPECT_EQ(core::NavtexNewestIndex, 299);
    core::SettingsBlock.show_navtex = 1;
    Feed(Nrx(1, 1, 2, "OTHER_PORT"), 5);
    EXPECT_EQ(core::NavtexNewestIndex, 299);
    Feed(Nrx(1, 1, 3, "SHOWN"), 4);
    EXPECT_EQ(NavtexRing[0].text, "SHOWN");
    EXPECT_EQ(NavtexInput.navtexChannel, 4);

    // The stored message has already set the flag; clearing it makes the check below depend on the
    // NRM alone.
    NavtexInput.navtexChanged = false;
    Feed("$CRNRM,1,2,0000FFFF,00000ABC,R", 4);
    EXPECT_EQ(NavtexInput.nrmRequestCountdown, 3600);
    EXPECT_TRUE(NavtexInput.navtexChanged);
    // Taken out again so that sentences fed by later tests do not end up in these handlers.
    RegisterSentenceHandler(kNRX, nullptr);
    RegisterSentenceHandler(kNRM, nullptr);
}

}  // namespace
}  // namespace korvan::sentences::test
