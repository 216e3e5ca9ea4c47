/*
 * Pins down how CStrTok cuts a writable text in place: which tokens each mode returns, what the
 * text holds between calls, and when a cut is put back. The table and line tests go through a
 * helper that runs a tokenizer to its null return. The others step by hand, so that they can look
 * at the text or the state between two calls. The strings are passed through data() because the
 * tokenizer writes into them.
 */
#include "sentences/validation/StrTok.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan::sentences {
namespace {

// Every token of `text` with one delimiter set, and the text as it stands afterwards.
std::vector<std::string> Tokens(std::string& text, bool keepEmpty, const char* delimiters = ",")
{
    CStrTok tok;
    tok.keepEmpty = keepEmpty;
    std::vector<std::string> out;
    // Running to null matters: when "A,,B,," is split in default mode, "B" still leaves a cut
    // behind it, and only the call that returns null repairs it.
    for (char* t = tok.FirstToken(text.data(), delimiters); t != nullptr; t = tok.NextToken(delimiters)) {
        // Copied at once, since the next call puts the delimiter back and the pointer would then
        // read on into later fields.
        out.emplace_back(t);
    }
    return out;
}

TEST(CStrTok, SplitsInBothModes)
{
    using V = std::vector<std::string>;
    struct Row {
        const char* text;
        V keepEmpty;
        V collapse;
    } rows[] = {
        {"A,,B", {"A", "", "B"}, {"A", "B"}},
        {",A", {"", "A"}, {"A"}},
        {"A,", {"A", ""}, {"A"}},
        {"", {""}, {}},
        {",,", {"", "", ""}, {}},
        {",,A,,B,,", {"", "", "A", "", "B", "", ""}, {"A", "B"}},
        {"$GPGGA,1,,3", {"$GPGGA", "1", "", "3"}, {"$GPGGA", "1", "3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string a = row.text;
        EXPECT_EQ(Tokens(a, true), row.keepEmpty);
        EXPECT_EQ(a, row.text);  // whole again after the last token
        std::string b = row.text;
        EXPECT_EQ(Tokens(b, false), row.collapse);
        EXPECT_EQ(b, row.text);
    }
}

TEST(CStrTok, EmptyFieldIsNotZero)
{
    std::string text = "$GPGGA,0,,3";
    CStrTok tok;
    tok.keepEmpty = true;
    tok.FirstToken(text.data(), ",");
    const char* zero = tok.NextToken(",");
    ASSERT_NE(zero, nullptr);
    EXPECT_STREQ(zero, "0");
    const char* empty = tok.NextToken(",");
    ASSERT_NE(empty, nullptr);  // present as a field, with no value
    EXPECT_STREQ(empty, "");
}

// The last field ends at the NUL, so the call that returns "3" already clears the position; AtEnd
// does not wait for the null return.
TEST(CStrTok, AtEndRightAfterLastToken)
{
    std::string text = "$GPGGA,1,,3";
    CStrTok tok;
    tok.keepEmpty = true;
    EXPECT_TRUE(tok.AtEnd());
    tok.FirstToken(text.data(), ",");
    tok.NextToken(",");
    tok.NextToken(",");
    EXPECT_FALSE(tok.AtEnd());
    EXPECT_STREQ(tok.NextToken(","), "3");
    EXPECT_TRUE(tok.AtEnd());
    EXPECT_EQ(tok.NextToken(","), nullptr);
    EXPECT_EQ(text, "$GPGGA,1,,3");
}

TEST(CStrTok, AbandonedTextKeepsItsCutUntilReset)
{
    std::string text = "A,B,C";
    CStrTok tok;
    tok.keepEmpty = true;
    tok.FirstToken(text.data(), ",");
    EXPECT_STREQ(tok.NextToken(","), "B");
    // The explicit length keeps the constructor from stopping at the NUL. The comma after "A" is
    // back, the one after "B" is still cut.
    EXPECT_EQ(text, std::string("A,B\0C", 5));
    EXPECT_EQ(tok.SavedChar(), ',');
    tok.Reset();
    EXPECT_EQ(text, "A,B,C");
    EXPECT_TRUE(tok.AtEnd());
    EXPECT_EQ(tok.SavedChar(), '\0');
}

TEST(CStrTok, DestructionLeavesTheCut)
{
    std::string text = "A,B";
    {
        CStrTok tok;
        tok.FirstToken(text.data(), ",");
    }
    EXPECT_EQ(text, std::string("A\0B", 3));
}

TEST(CStrTok, FirstTokenRepairsThePreviousText)
{
    std::string first = "A,B";
    std::string second = "C,D";
    CStrTok tok;
    // `first` must still be alive at the next call, which writes its comma back before it turns to
    // `second`.
    tok.FirstToken(first.data(), ",");
    EXPECT_STREQ(tok.FirstToken(second.data(), ","), "C");
    EXPECT_EQ(first, "A,B");
}

TEST(CStrTok, ChangingDelimiterSetStepsOnlyOverItsOwnDelimiters)
{
    std::string text = "A,B*C";
    CStrTok tok;
    tok.keepEmpty = true;
    EXPECT_STREQ(tok.FirstToken(text.data(), ","), "A");
    EXPECT_STREQ(tok.NextToken("*"), ",B");
    EXPECT_STREQ(tok.NextToken("*"), "C");
    EXPECT_EQ(tok.NextToken("*"), nullptr);
    EXPECT_EQ(text, "A,B*C");

    std::string both = "A,B*C";
    EXPECT_STREQ(tok.FirstToken(both.data(), ","), "A");
    EXPECT_STREQ(tok.NextToken(",*"), "B");
    EXPECT_STREQ(tok.NextToken(",*"), "C");
}

TEST(CStrTok, LineSplitterDropsEmptyLines)
{
    // The delimiters form a set, not a sequence, so "\r\n\r\n" is one run of four separators.
    std::string text = "\r\n$A*00\r\n\r\n$B*00\r\n";
    EXPECT_EQ(Tokens(text, false, "\r\n"), (std::vector<std::string>{"$A*00", "$B*00"}));
    EXPECT_EQ(text, "\r\n$A*00\r\n\r\n$B*00\r\n");
}

TEST(CStrTok, NoTextGivesNoToken)
{
    CStrTok tok;
    EXPECT_EQ(tok.NextToken(","), nullptr);
    EXPECT_EQ(tok.FirstToken(nullptr, ","), nullptr);
    std::string text = "A,B";
    EXPECT_STREQ(tok.FirstToken(text.data(), nullptr), "A,B");  // no delimiters: one token
}

TEST(CStrTok, SetPositionContinuesElsewhere)
{
    std::string text = "A,B,C";
    CStrTok tok;
    tok.keepEmpty = true;
    tok.FirstToken(text.data(), ",");
    // Offset 4 is the 'C'. SetPosition also clears the saved character, so the next call steps
    // over nothing there.
    tok.SetPosition(text.data() + 4);
    EXPECT_EQ(text, "A,B,C");
    EXPECT_STREQ(tok.NextToken(","), "C");
}

}  // namespace
}  // namespace korvan::sentences
