/*
 * Checks the codec in both directions, against literal expectations and by round trip, then the
 * fixed-width fields and the ASCII-only comparison. Malformed input is judged by the number of
 * question marks, which shows how many bytes each failed decode consumed.
 */
#include "platform/win/TextCodec.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace korvan::win;

TEST(TextCodec, Cp1252RoundTripsEveryByte) {
    std::string all;
    // Covers the five bytes that Windows-1252 leaves undefined, so the loop fails if one of them
    // becomes '?'.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextCodec, HighControlRangeUsesTheWindowsTable) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x80, "\u20AC"}, {0x85, "\u2026"}, {0x8A, "\u0160"}, {0x91, "\u2018"},
        {0x96, "\u2013"}, {0x99, "\u2122"}, {0x9F, "\u0178"}, {0xB0, "\u00B0"},
        {0xE9, "\u00E9"}, {0xFF, "\u00FF"},
    };
    for (const auto& c : cases) {
        const std::string one(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(one), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), one) << int(c.byte);
    }
}

TEST(TextCodec, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\u4E2Db"), "a?b");          // CJK
    // Four valid bytes form one character, hence a single '?'; the refused sequences below give
    // one for each byte.
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");       // emoji
    EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");                 // cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");              // overlong
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");         // surrogate
    EXPECT_EQ(Utf8ToCp1252("\xFF" "ok"), "?ok");
}

TEST(TextCodec, FixedFieldsCutAtWidthMinusOneAndZeroFill) {
    char field[6];
    // Filling with 'X' first makes a missing zero fill visible.
    std::memset(field, 'X', sizeof field);
    EXPECT_TRUE(StoreFixedText(field, sizeof field, "ab\u00E9"));
    // The explicit length keeps the NULs in the comparison. The accented letter takes two bytes in
    // UTF-8 but one in the field.
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\xE9\0\0\0", 6));
    EXPECT_EQ(LoadFixedText(field, sizeof field), "ab\u00E9");

    EXPECT_FALSE(StoreFixedText(field, sizeof field, "abcdefgh"));
    EXPECT_EQ(std::string(field, sizeof field), std::string("abcde\0", 6));

    const char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: read to the width
    EXPECT_EQ(LoadFixedText(full, sizeof full), "abcd");
}

TEST(TextCodec, EqualsNoCaseIsAsciiOnly) {
    EXPECT_TRUE(EqualsNoCase("Brisline.INI", "brisline.ini"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    // In UTF-8 these are C3 89 and C3 A9, which no ASCII folding brings together.
    EXPECT_FALSE(EqualsNoCase("\u00C9", "\u00E9"));
    EXPECT_FALSE(EqualsNoCase("[", "{"));
}
