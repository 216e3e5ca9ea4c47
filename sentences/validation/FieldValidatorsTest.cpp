/*
 * Feeds literal fields to the IsBad validators and compares the verdicts, where true means the
 * field is refused. Most tests pass a text with a start and an exclusive end, so a field can be
 * judged in place inside a longer sentence; the six-bit check takes a character count instead. The
 * larger tests loop over a local table of rows, and SCOPED_TRACE names the row's text when an
 * expectation fails. The last two tests hold the validators to common rules for a null text and
 * for bytes above ASCII.
 */
#include "sentences/validation/FieldValidators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korvan::sentences {
namespace {

// With a start of 0 the length is also the exclusive end, so the range covers the whole text.
int Len(const char* s) { return static_cast<int>(std::strlen(s)); }

// An empty field passes both checks, and so does a lone minus when a minus is allowed. A decimal
// needs no digit at all: "." passes.
TEST(FieldValidators, DigitAndDecimal)
{
    struct Row {
        const char* text;
        bool allowMinus;
        bool badDigit;
        // Differs from badDigit where one point is the sole obstacle: "1.5" fails as digits and
        // passes as a decimal, while "1.2.3" fails both.
        bool badDecimal;
    } rows[] = {
        {"0123", false, false, false}, {"-5", false, true, true},   {"-5", true, false, false},
        {"5-", true, true, true},      {"-", true, false, false},   {"1.5", false, true, false},
        {"1.2.3", true, true, true},   {".", false, true, false},   {"-.5", true, true, false},
        {"1a", true, true, true},      {"+1", true, true, true},    {" 1", true, true, true},
        {"", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(IsBadDigitField(r.text, 0, Len(r.text), r.allowMinus), r.badDigit);
        EXPECT_EQ(IsBadDecimalField(r.text, 0, Len(r.text), r.allowMinus), r.badDecimal);
    }
    // the minus may only stand at the start of the range, wherever that is
    EXPECT_FALSE(IsBadDigitField("x-5", 1, 3, true));
    EXPECT_TRUE(IsBadDigitField("5-5", 0, 3, true));
}

// Both bounds are inclusive and leading zeros do not count: "007" is 7 and passes 0 to 7, 8 does
// not. An empty field and a lone minus read as 0, so "" passes 0 to 9 and fails 1 to 9.
TEST(FieldValidators, IntegerRanges)
{
    struct Row {
        const char* text;
        int min;
        // "99999999999" is held at 2147483647, so it passes with that maximum and fails with one
        // less.
        int max;
        bool bad;
    } rows[] = {
        {"007", 0, 7, false}, {"-1", 0, 7, true},  {"8", 0, 7, true},     {"", 1, 9, true},
        {"", 0, 9, false},    {"-", 0, 0, false},  {"-13", -13, 0, false}, {"-14", -13, 0, true},
        {"1.0", 0, 9, true},
        // beyond 32 bits the value takes the nearest limit
        {"99999999999", 0, 2147483647, false}, {"-99999999999", -2147483647 - 1, 0, false},
        {"99999999999", 0, 2147483646, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(IsBadIntField(r.text, 0, Len(r.text), r.min, r.max), r.bad);
    }
}

// The upper bound is exclusive: 360.0 fails below 360 while ".5" passes from 0.5. Empty, "." and
// "-" count as 0, which is why "-" fails in 1 to 2. "5-" fails on its form although 5 lies in
// range.
TEST(FieldValidators, RealRangesIncludeLowExcludeHigh)
{
    struct Row {
        const char* text;
        double min;
        double max;
        bool bad;
    } rows[] = {
        {"360.0", 0, 360, true}, {"359.9", 0, 360, false}, {"0", 0, 360, false},
        {"1.2.3", 0, 360, true}, {"-0.5", -1, 1, false},  {"5-", -10, 10, true},
        {"", 0, 1, false},       {".", 0, 1, false},      {"-", 1, 2, true},
        {"5.", 0, 10, false},    {".5", 0.5, 1, false},   {"-1", 0, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(IsBadRealField(r.text, 0, Len(r.text), r.min, r.max), r.bad);
    }
    // A number beyond the range of a double cannot be converted: bad, not 0 inside the bounds.
    const std::string huge(400, '9');
    EXPECT_TRUE(IsBadRealField(huge.c_str(), 0, static_cast<int>(huge.size()), -1e300, 1e300));
    // The minus adds one character, hence the size plus one. The temporary string lives until the
    // call has returned, so its c_str() stays valid.
    EXPECT_TRUE(IsBadRealField(("-" + huge).c_str(), 0, static_cast<int>(huge.size()) + 1, -1e300, 1e300));
}

TEST(FieldValidators, CharacterClasses)
{
    EXPECT_FALSE(IsBadHexField("09AF", 0, 4));
    // Hex digits must be upper case.
    EXPECT_TRUE(IsBadHexField("0a", 0, 2));
    EXPECT_TRUE(IsBadHexField("G", 0, 1));
    EXPECT_FALSE(IsBadUpperField("AZ", 0, 2));
    EXPECT_TRUE(IsBadUpperField("A1", 0, 2));
    EXPECT_FALSE(IsBadUpperAlnumField("A1Z9", 0, 4));
    EXPECT_TRUE(IsBadUpperAlnumField("a1", 0, 2));
    EXPECT_FALSE(IsBadAlnumField("aZ09", 0, 4));
    EXPECT_TRUE(IsBadAlnumField("a-", 0, 2));
    // only the range counts
    EXPECT_FALSE(IsBadUpperField("xAx", 1, 2));
}

// A caret must start an escape of two hex digits. "A^2CB" holds ^2C and passes; "^^41" fails at
// its first caret, "^41^" at its last. Comma and "}" pass unescaped.
TEST(FieldValidators, SentenceText)
{
    struct Row {
        std::string text;
        bool bad;
    } rows[] = {
        {"A^2CB", false}, {"A^2", true},   {"A^2g", true}, {"A~B", true},
        {"A,B", false},   {"\xB0", true},  {"A\tB", true}, {"A!B", true},
        {"A$B", true},    {"A*B", true},   {"A\\B", true}, {"}", false},
        {"^^41", true},   {"^41^", true},  {" ", false},   {"\x7F", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(IsBadTextField(r.text.c_str(), 0, static_cast<int>(r.text.size())), r.bad);
    }
    // the escape must fit inside the range, not merely inside the text
    EXPECT_TRUE(IsBadTextField("A^2CB", 0, 3));
}

TEST(FieldValidators, SixBitArmouring)
{
    // These are the ends of the two accepted runs, 0 to W and ` to w. The loop below tries their
    // direct neighbours: / and X, _ and x.
    EXPECT_FALSE(IsBadSixBitField("0W`w", 4));
    for (const char* bad : {"X", "_", "x", "/", "\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(IsBadSixBitField(bad, 1));
    }
    // A count of zero is refused, unlike an empty range in the digit check.
    EXPECT_TRUE(IsBadSixBitField("0", 0));
    EXPECT_FALSE(IsBadSixBitField("0X", 1));  // only the first `count` characters
}

// An empty range over real text passes the digit check, so here the null pointer itself must cause
// the refusal. The six-bit call uses a count of 1 because 0 would be refused anyway.
TEST(FieldValidators, EveryValidatorRefusesNoText)
{
    EXPECT_TRUE(IsBadDigitField(nullptr, 0, 0, true));
    EXPECT_TRUE(IsBadIntField(nullptr, 0, 0, 0, 9));
    EXPECT_TRUE(IsBadDecimalField(nullptr, 0, 0, true));
    EXPECT_TRUE(IsBadRealField(nullptr, 0, 0, 0, 9));
    EXPECT_TRUE(IsBadHexField(nullptr, 0, 0));
    EXPECT_TRUE(IsBadUpperField(nullptr, 0, 0));
    EXPECT_TRUE(IsBadUpperAlnumField(nullptr, 0, 0));
    EXPECT_TRUE(IsBadTextField(nullptr, 0, 0));
    EXPECT_TRUE(IsBadAlnumField(nullptr, 0, 0));
    EXPECT_TRUE(IsBadSixBitField(nullptr, 1));
}

// Where plain char is signed these bytes are negative, so a validator that compared just with an
// upper limit would let them through.
TEST(FieldValidators, NoValidatorAcceptsHighBytes)
{
    const char high[] = "\xC3\xA9";  // UTF-8 e-acute
    EXPECT_TRUE(IsBadDigitField(high, 0, 2, true));
    EXPECT_TRUE(IsBadDecimalField(high, 0, 2, true));
    EXPECT_TRUE(IsBadHexField(high, 0, 2));
    EXPECT_TRUE(IsBadUpperField(high, 0, 2));
    EXPECT_TRUE(IsBadUpperAlnumField(high, 0, 2));
    EXPECT_TRUE(IsBadAlnumField(high, 0, 2));
    EXPECT_TRUE(IsBadTextField(high, 0, 2));
    EXPECT_TRUE(IsBadSixBitField(high, 2));
}

}  // namespace
}  // namespace korvan::sentences
