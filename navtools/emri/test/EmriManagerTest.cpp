// The EMRI autopilot's reports: tables of accepted and refused $PESSA and $PESSD sentences, the
// values and status flags kept, a refusal that keeps the earlier values, and the 21 s freshness.

#include <gtest/gtest.h>

#include <string>

#include "navtools/emri/EmriManager.h"

namespace korvan::navtools {
namespace {

// Field 4 is empty to cover an optional number, and the sides P, S, P give a different result in
// the third place than in the first.
constexpr const char* kPessa = "$PESSA,1.5,123.4,-2.0,,P,3.0,S,4.0,P,1002,7.5";
// Field 7 is the empty optional number here. The three words differ from each other, so a mix-up
// between word1, status and word3 would show.
constexpr const char* kPessd = "$PESSD,10.0,D,0.5,N,3.2,N,,N,A,R,G,I,T,00FF,2000,ABCD";

struct Case {
    std::string sentence;
    bool accepted;
};

class EmriManagerTest : public ::testing::Test {
protected:
    // A manager starts disabled and would refuse every sentence, so the fixture switches it on
    // before each test.
    EmriManagerTest() { manager.enabled = true; }
    EmriManager manager;
};

// kPessd with data field `field` (1..16) replaced.
std::string PessdWith(int field, const std::string& value)
{
    std::string s = kPessd;
    std::size_t start = 0;
    // Each pass moves start just past the next comma. One pass reaches field 1, "10.0"; three
    // passes reach field 3, "0.5".
    for (int i = 0; i < field; ++i) start = s.find(',', start) + 1;
    const std::size_t end = s.find(',', start);
    // Field 16 has no comma after it, so the replacement then runs to the end of the string.
    return s.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

TEST_F(EmriManagerTest, PessaFieldRules)
{
    // Most rows break one rule in an otherwise acceptable sentence, so a failing row points at
    // that rule. Fields 2 and 3 are filled wherever another field is under test, because they are
    // the required numbers.
    const Case cases[] = {
        {kPessa, true},
        {"$PESSA,,1,2,,,,,,,", true},                        // ten data fields, field 10 empty
        {"$PESSA,,1,2,,,,,,", false},                        // nine
        {"$PESSA,1,,2,,,,,,,", false},                       // field 2 empty
        {"$PESSA,1,2,,,,,,,,", false},                       // field 3 empty
        {"$PESSA,1,-2.5,3,,,,,,,", true},                    // a sign
        {"$PESSA,1,2-,3,,,,,,,", false},                     // a sign inside
        {"$PESSA,1,2.5.1,3,,,,,,,", false},                  // two points
        {"$PESSA,1,2,3,,X,,,,,", false},                     // side not P or S
        {"$PESSA,1,2,3,,PP,,,,,", false},                    // two letters
        {"$PESSA,1,2,3,,,,,,,12ab", false},                  // lower-case hexadecimal
        {"$PESSA,1,2,3,,,,,,,123", false},                   // three hexadecimal digits
        {"$PESSA,1,2,3,,,,,,,,,x,y", true},                  // fields beyond the eleventh ignored
        {"$PESSA,1", false},                                 // shorter than 10 characters
        {"$PESSA,1,2,3,,,,,,,," + std::string(70, '0'), false},  // longer than 77
        {"$PESSA,1,2,3,,,,,,,!", false},                     // not sentence text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // A new manager for each row starts with the counter at -1. With a shared one, an earlier
        // accepted row would leave 21 behind and hide whether a refused row had touched the
        // counter.
        EmriManager m;
        m.enabled = true;
        EXPECT_EQ(m.ParsePESSA(c.sentence), c.accepted);
        EXPECT_EQ(m.pessaFreshness, c.accepted ? kEmriFreshSeconds : -1);
    }
}

TEST_F(EmriManagerTest, PessdFieldRules)
{
    // Radius rows sit on and beside both limits: 0.1 and 9.99 pass, 0.05 and 9.991 fail. The
    // letter rows show that the sets are tied to their positions, and the last row drops field 16
    // to fall one short of the minimum.
    const Case cases[] = {
        {kPessd, true},
        {PessdWith(3, "9.991"), false},
        {PessdWith(3, "0.05"), false},
        {PessdWith(3, "9.99"), true},
        {PessdWith(3, "0.1"), true},
        {PessdWith(3, ""), false},
        {PessdWith(1, ""), false},
        {PessdWith(7, ""), true},                                // number 4 is optional
        {PessdWith(2, "d"), false},
        {PessdWith(4, "M"), false},
        {PessdWith(9, "a"), false},                              // lower-case mode letter
        {PessdWith(10, "A"), false},                             // "A" in letter 2
        {PessdWith(11, "R"), true},
        {PessdWith(12, ""), false},                              // letters are required
        {PessdWith(13, "C"), true},
        {PessdWith(14, ""), true},                               // empty words read 0
        {PessdWith(15, "20000"), false},
        {"$PESSD,10.0,D,0.5,N,3.2,N,,N,A,R,G,I,T,00FF,2000", false},  // fifteen data fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EmriManager m;
        m.enabled = true;
        // The row's text is built from kPessd with one field changed, so all its other fields are
        // known to pass by the first row.
        EXPECT_EQ(m.ParsePESSD(c.sentence), c.accepted);
        EXPECT_EQ(m.pessdFreshness, c.accepted ? kEmriFreshSeconds : -1);
    }
}

TEST_F(EmriManagerTest, AcceptedSentencesStoreEveryField)
{
    ASSERT_TRUE(manager.ParsePESSA(kPessa));
    const EmriPessa& a = manager.pessa;
    EXPECT_EQ(a.numbers[0], 1.5);
    EXPECT_EQ(a.numbers[1], 123.4);
    EXPECT_EQ(a.numbers[2], -2.0);
    // The gap at field 4 must give the marker value and must not shift the later numbers: field 6
    // still lands in numbers[4].
    EXPECT_EQ(a.numbers[3], kEmriNoValue);
    EXPECT_EQ(a.numbers[4], 3.0);
    EXPECT_EQ(a.numbers[5], 4.0);
    EXPECT_EQ(a.numbers[6], 7.5);
    // The third field holds P like the first, yet reads false, because that place is true for S.
    EXPECT_EQ(a.sides, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(a.status.word, 0x1002);

    ASSERT_TRUE(manager.ParsePESSD(kPessd));
    const EmriPessd& d = manager.pessd;
    EXPECT_EQ(d.numbers[1], 0.5);
    EXPECT_EQ(d.numbers[3], kEmriNoValue);
    EXPECT_EQ(d.modeLetters, (std::array<char, 5>{'A', 'R', 'G', 'I', 'T'}));
    // Leading zeros are needed in the sentence to make four digits, but don't affect the value.
    EXPECT_EQ(d.word1, 0xFF);
    EXPECT_TRUE(d.status.bit13);
    EXPECT_EQ(d.word3, 0xABCD);

    // Empty sides read true; a refused sentence changes nothing.
    ASSERT_TRUE(manager.ParsePESSA("$PESSA,,1,2,,,,,,,"));
    // The sentence before left two sides false and a status of 0x1002. Both are replaced here, so
    // an accepted report overwrites the old one whole and empty fields don't keep earlier values.
    EXPECT_EQ(manager.pessa.sides, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(manager.pessa.status.word, 0);
    // Fields 1 to 9 pass before field 10 fails, so this also shows that values already read don't
    // leak into the stored report.
    EXPECT_FALSE(manager.ParsePESSD(PessdWith(10, "A")));
    EXPECT_EQ(manager.pessd.modeLetters[1], 'R');
}

TEST_F(EmriManagerTest, StatusWordFlags)
{
    struct Flags {
        const char* word;
        bool masked, bit1, bit12, bit13;
    };
    // At most one bit is set in each word, so each flag is seen alone. 0001 and 8000 are the
    // lowest and highest bits of the mask, and 0000 must raise nothing.
    const Flags cases[] = {
        {"0001", true, false, false, false}, {"0002", false, true, false, false},
        {"1000", false, false, true, false}, {"2000", false, false, false, true},
        {"8000", true, false, false, false}, {"0000", false, false, false, false},
    };
    for (const Flags& f : cases) {
        SCOPED_TRACE(f.word);
        // The prefix ends with the comma before field 10, so the appended word becomes the status
        // field.
        ASSERT_TRUE(manager.ParsePESSA(std::string("$PESSA,,1,2,,,,,,,") + f.word));
        ASSERT_TRUE(manager.ParsePESSD(PessdWith(15, f.word)));
        // Both reports must decode the same word alike. The braces hold copies of the two
        // statuses, which live until the loop ends.
        for (const EmriStatusWord& s : {manager.pessa.status, manager.pessd.status}) {
            EXPECT_EQ(s.maskedBits, f.masked);
            EXPECT_EQ(s.bit1, f.bit1);
            EXPECT_EQ(s.bit12, f.bit12);
            EXPECT_EQ(s.bit13, f.bit13);
        }
    }
}

TEST_F(EmriManagerTest, FreshFor21TicksAndOnlyWhileEnabled)
{
    ASSERT_TRUE(manager.ParsePESSA(kPessa));
    // Fresh for 21 ticks after the sentence, stale from the 22nd.
    for (int s = 0; s < kEmriFreshSeconds; ++s) manager.Tick();
    // Zero still counts as fresh; only a value below 0 is stale.
    EXPECT_EQ(manager.pessaFreshness, 0);
    manager.Tick();
    EXPECT_EQ(manager.pessaFreshness, -1);
    manager.Tick();
    EXPECT_EQ(manager.pessaFreshness, -1) << "stays below 0";
    EXPECT_EQ(manager.pessa.numbers[1], 123.4) << "values are kept";

    manager.enabled = false;
    // The same sentence was accepted at the start of this test, so only the switch can cause the
    // refusal. The counter then has to stay at -1.
    EXPECT_FALSE(manager.ParsePESSA(kPessa));
    EXPECT_FALSE(manager.ParsePESSD(kPessd));
    EXPECT_EQ(manager.pessaFreshness, -1);
}

}  // namespace
}  // namespace korvan::navtools
