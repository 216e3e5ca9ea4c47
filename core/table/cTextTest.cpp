/*
 * Checks the text class and the case-folding helpers, mostly with tables of inputs and expected
 * results. The token tests follow the cursor from call to call, so the order of their statements
 * matters. The other text tests cover numbers, searches, editing, direct writes into the buffer,
 * formatting, copying and moving, and the folder functions. Several run one object through a chain
 * of edits, where each expectation depends on the steps before it.
 */
#include "core/table/CaseFold.h"
#include "core/table/cText.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan::core {
namespace {

// Reads from the cursor on until Token gives an empty text. That is a sure end mark, because runs
// of separators never yield empty tokens. The cursor stays at the end of the last token.
std::vector<std::string> AllTokens(cText& text) {
    std::vector<std::string> tokens;
    for (cText t = text.Token(1); !t.IsEmpty(); t = text.Token(1)) tokens.push_back(t.Str());
    return tokens;
}

TEST(cTextTokens, SeparatorRunsQuotesAndCursor) {
    // One row holds the text, the two character sets given to SetSeparators, and the tokens
    // expected in order.
    struct Case {
        const char* text;
        const char* separators;
        const char* quotes;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a;;b;", ";", nullptr, {"a", "b"}},
        {";;;", ";", nullptr, {}},
        {"x,'a,b',y", ",", "'", {"x", "'a,b'", "y"}},
        {"x,'a,b", ",", "'", {"x", "'a,b"}},              // an unclosed quote takes the rest
        {"x,\"a,'b\",y", ",", "'\"", {"x", "\"a,'b\",y"}},  // any quote toggles: ' closes ", " reopens
        {"T,name;B,layer", ";,", nullptr, {"T", "name", "B", "layer"}},
        {"one two", ";", nullptr, {"one two"}},
    };
    for (const Case& c : cases) {
        cText text(c.text);
        text.SetSeparators(c.separators, c.quotes);
        // Counted before any token is taken; if CountTokens moved the cursor, the list read next
        // would come out short.
        EXPECT_EQ(text.CountTokens(), static_cast<int>(c.tokens.size())) << c.text;
        EXPECT_EQ(AllTokens(text), c.tokens) << c.text;
        EXPECT_TRUE(text.Token(1).IsEmpty()) << "a further Token stays empty: " << c.text;
    }
}

TEST(cTextTokens, NthTokenMovesTheCursorAndAssignRestarts) {
    cText text("a,b,c,d");
    text.SetSeparators(",");
    // "b" ends at position 3, so the cursor stands there and the following Token(1) skips the
    // comma and gives "c".
    EXPECT_EQ(text.Token(2).Str(), "b");
    EXPECT_EQ(text.Token(1).Str(), "c");
    EXPECT_TRUE(text.Token(5).IsEmpty());  // too far: cursor stays
    EXPECT_EQ(text.Token(1).Str(), "d");
    // Assign puts the cursor at 0 but keeps the separator set, so no new SetSeparators is needed.
    text.Assign("e,f");
    EXPECT_EQ(text.Token(1).Str(), "e");  // tokenizing starts over
    EXPECT_TRUE(text.Token(0).IsEmpty());
}

TEST(cTextTokens, EmptySeparatorSetChangesNothing) {
    cText text("a;b|c");
    text.SetSeparators(";", "'");
    EXPECT_EQ(text.Token(1).Str(), "a");
    // The empty set makes the call return before it looks at the quotes or the cursor, which still
    // stands at 1 behind "a".
    text.SetSeparators("", "|");
    EXPECT_EQ(text.Cursor(), 1);
    EXPECT_EQ(text.Token(1).Str(), "b|c");  // still ";" and the old quotes
    EXPECT_EQ(cText("").CountTokens(), 0);
    EXPECT_EQ(cText("abc").CountTokens(), 0);  // no separators set
}

TEST(CaseFold, TableAndComparisons) {
    int changed = 0;
    for (int i = 0; i < 256; ++i)
        if (CaseFoldTable[i] != i) ++changed;
    // The total catches an entry changed by mistake that the single checks below do not touch.
    EXPECT_EQ(changed, 61);
    EXPECT_EQ(CaseFoldTable[0x9A], 0x8A);
    EXPECT_EQ(CaseFoldTable[0x9C], 0x8C);
    EXPECT_EQ(CaseFoldTable[0xB8], 0xA8);
    EXPECT_EQ(CaseFoldTable[0xF7], 0xD7);
    EXPECT_EQ(CaseFoldTable[0xDF], 0xDF);
    // '{' follows 'z' directly in ASCII, so this fails if the folded letter range runs one too
    // far.
    EXPECT_EQ(CaseFoldTable['{'], '{');

    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The expected values are exactly -1, 0 or 1, not just a sign. The row with nullptr shows that
    // null compares equal to an empty string.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"\xE9", "\xC9", 0}, {"a", "B", -1}, {"B", "a", 1},
        {"ab", "abc", -1}, {"", "", 0},         {nullptr, "", 0}, {"\x9A", "\x8A", 0},
        {"z", "\xE0", -1},  // folded bytes compare unsigned
    };
    for (const Case& c : cases) EXPECT_EQ(CompareNoCase(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(CaseFold, PrefixAndWordComparisons) {
    EXPECT_EQ(ComparePrefixNoCase("BE", "beta", 2), 0);
    EXPECT_EQ(ComparePrefixNoCase("B", "beta", 3), -1);  // the key ends within n
    EXPECT_EQ(ComparePrefixNoCase("BET", "be", 3), 1);   // the candidate ends first
    EXPECT_EQ(ComparePrefixNoCase("ca", "beta", 2), 1);
    // The two letters match, but the candidate goes on with "ta", so it is no whole word. In the
    // next three lines the word ends at the NUL, at a blank and at the separator passed in.
    EXPECT_EQ(CompareWordNoCase("BE", "beta", 2, 0), 1);
    EXPECT_EQ(CompareWordNoCase("BE", "be", 2, 0), 0);
    EXPECT_EQ(CompareWordNoCase("BE", "be ta", 2, 0), 0);
    EXPECT_EQ(CompareWordNoCase("BE", "be,ta", 2, ','), 0);
    // With a length of 0 nothing is compared, so even different words match.
    EXPECT_EQ(CompareWordNoCase("xy", "be", 0, 0), 0);
    // An empty string passes here, whereas IsNumber is false for an empty text.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_EQ(IndexOfChar("a/b/c", '/'), 1);
    EXPECT_EQ(LastIndexOfChar("a/b/c", '/'), 3);
    // Searching for the character 0 does not find the terminating NUL.
    EXPECT_EQ(IndexOfChar("abc", 0), -1);
}

TEST(cText, NumbersAndSearches) {
    struct Case {
        const char* text;
        bool isNumber;
        int value;
    };
    // "1.2.3" counts as a number and gives its leading digits, "-5" fails on its sign and gives 0,
    // and the last row saturates at INT32_MAX.
    const Case cases[] = {
        {"12.5", true, 12}, {"1.2.3", true, 1}, {"", false, 0}, {"-5", false, 0},
        {"1e3", false, 0},  {"007", true, 7},   {"99999999999", true, 2147483647},
    };
    for (const Case& c : cases) {
        const cText t(c.text);
        EXPECT_EQ(t.IsNumber(), c.isNumber) << c.text;
        EXPECT_EQ(t.ToInt(), c.value) << c.text;
    }
    const cText t("a.b.c");
    EXPECT_EQ(t.Find('.'), 1);
    EXPECT_EQ(t.ReverseFind('.'), 3);
    EXPECT_EQ(t.Find('x'), -1);
    EXPECT_EQ(cText("").Find('a'), -1);
    EXPECT_EQ(t.CharAt(4), 'c');
    EXPECT_EQ(t.CharAt(5), 0);
    EXPECT_EQ(t.CharAt(-1), 0);
    EXPECT_TRUE(t.EqualsNoCase("A.B.C"));
    // A default-constructed text has no buffer, so it does not even equal "".
    EXPECT_FALSE(cText().EqualsNoCase(""));  // no data
    EXPECT_EQ(cText(-42).Str(), "-42");
}

TEST(cText, Editing) {
    cText t("xxabcxx");
    t.TrimLeft('x');
    t.TrimRight('x');
    EXPECT_EQ(t.Str(), "abc");
    t.TrimLeft(0);
    EXPECT_EQ(t.Str(), "abc");
    t.Truncate(5);  // beyond the length: nothing
    EXPECT_EQ(t.Str(), "abc");
    t.Truncate(1);
    EXPECT_EQ(t.Str(), "a");
    t.AppendChar('b');
    t.AppendChar(0);
    t.Append(nullptr);
    t.Append("cd");
    t += cText("ef");
    EXPECT_EQ(t.Str(), "abcdef");
    t += t;
    EXPECT_EQ(t.Str(), "abcdefabcdef");
    // Position 6 is the start of the second "abcdef", so source and target share one buffer; the
    // copy made inside the assignment keeps this correct.
    t.Assign(t.c_str() + 6, 3);  // from its own buffer
    EXPECT_EQ(t.Str(), "abc");
    t.Assign("xy", 10);  // a count beyond the string stops at its NUL
    EXPECT_EQ(t.Str(), "xy");
    t.Assign(nullptr);
    // Length recounts from the buffer, so this also proves that assigning null wrote a NUL at the
    // front.
    EXPECT_EQ(t.Length(), 0);
    EXPECT_EQ(cTextConcat(cText("a"), "b").Str(), "ab");
    EXPECT_EQ(cTextConcat(cText("a"), cText("c")).Str(), "ac");
}

TEST(cText, SetBlankIsAnOutputBuffer) {
    cText t;
    EXPECT_EQ(t.Data(), nullptr);
    char* buffer = t.SetBlank(8);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(t.Str(), "        ");
    // The 9 bytes are the 8 blanks and their NUL, all that SetBlank promises.
    std::snprintf(buffer, 9, "%s", "abc");
    // Length has to come before Str, which would otherwise use the stored length of 8.
    EXPECT_EQ(t.Length(), 3);
    EXPECT_EQ(t.Str(), "abc");
}

TEST(cText, ReserveClearsWhatAnEarlierTextLeftBehind) {
    cText t("hello");
    // Puts a NUL at position 2 but leaves "lo" behind it. Had Reserve not cleared those bytes, the
    // 'x' written over the NUL would make the text read "hexlo".
    t.Truncate(2);
    ASSERT_TRUE(t.Reserve(10));
    EXPECT_EQ(t.Capacity(), 10);
    t.Data()[2] = 'x';
    EXPECT_EQ(t.Length(), 3);
    EXPECT_EQ(t.Str(), "hex");
}

TEST(cText, FormatHasNoFixedLimit) {
    const std::string longPath(5000, 'p');
    cText t;
    t.Format("%s\\%d", longPath.c_str(), 42);
    EXPECT_EQ(t.Str(), longPath + "\\42");
    t.Format(nullptr);
    // 5000 letters, one backslash and two digits; the null format left them alone.
    EXPECT_EQ(t.Len(), 5003);
    EXPECT_EQ(cText().Format("%5.2f|%c", 3.14159, 'x').Str(), " 3.14|x");
}

TEST(cText, CopyTakesCharactersOnlyAndWideTextConverts) {
    cText a("p;q");
    a.SetSeparators(";");
    cText b(a);
    EXPECT_EQ(b.CountTokens(), 0);  // separators are not copied
    cText c("r;s");
    c.SetSeparators(";");
    c = a;
    EXPECT_EQ(c.CountTokens(), 2);  // assignment keeps this text's separators
    // The literal is split before "e" because "\x9F" would otherwise take the e as a further hex
    // digit.
    EXPECT_EQ(cText(u"Gr\u00FC\u00DFe").Str(), "Gr\xC3\xBC\xC3\x9F" "e");
    // The cast picks the 16-bit constructor; a bare nullptr would fit both pointer constructors.
    EXPECT_EQ(cText(static_cast<const char16_t*>(nullptr)).Str(), "");

    cText moved(std::move(a));
    // Moving carries the separators along, unlike the copy into b above.
    EXPECT_EQ(moved.CountTokens(), 2);
    EXPECT_EQ(a.Data(), nullptr);  // NOLINT(bugprone-use-after-move): left as a new text
    EXPECT_EQ(a.Str(), "");
    a = std::move(moved);
    EXPECT_EQ(a.Str(), "p;q");
    EXPECT_EQ(moved.Len(), 0);
}

TEST(cText, DirectoryOfAndModuleDirectory) {
    EXPECT_EQ(DirectoryOf("C:\\data/x\\y.txt", "z.htm").Str(), "C:\\data/x\\z.htm");
    EXPECT_EQ(DirectoryOf("C:\\data/x/y.txt").Str(), "C:\\data/x/");
    // Without a separator there is no folder, and the name is not appended either.
    EXPECT_EQ(DirectoryOf("y.txt", "z").Str(), "");
    EXPECT_EQ(DirectoryOf(nullptr, "z").Str(), "");

    test::TempProgramFolder folder;
    EXPECT_EQ(ModuleDirectory("ManUpdate.htm").Str(), (folder.path() / "ManUpdate.htm").string());
}

}  // namespace
}  // namespace korvan::core
