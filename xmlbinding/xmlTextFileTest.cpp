/*
 * Tests decoding on byte strings built by hand, and loading and saving on real files in a
 * temporary folder. Saved files are checked both as raw bytes and by reading them back, so a
 * mistake shared by writer and reader would still show. Failed loads are checked to leave the
 * caller's string alone.
 */
#include "xmlbinding/xmlTextFile.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::xmlb {
namespace {

TEST(xmlTextFile, ByteOrderMarksAreDetected)
{
    const std::string text = "<r a=\"\xC3\x86\xC3\xB8\"/>";  // "Æø" in UTF-8
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // ASCII characters have a zero high byte, which comes second in little-endian and first in
    // big-endian.
    for (unsigned char c : std::string("<r a=\"")) {
        le += static_cast<char>(c), le += '\0';
        be += '\0', be += static_cast<char>(c);
    }
    // The length 4 is needed because the literals contain NULs, at which the string would
    // otherwise end.
    le += std::string("\xC6\0\xF8\0", 4), be += std::string("\0\xC6\0\xF8", 4);
    for (unsigned char c : std::string("\"/>")) {
        le += static_cast<char>(c), le += '\0';
        be += '\0', be += static_cast<char>(c);
    }
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    // All five inputs must decode to the same text. In the last, C6 opens a two-byte UTF-8
    // sequence that F8 cannot continue, so the bytes are taken as Windows-1252.
    for (const Case& c : {Case{text, TextEncoding::Utf8}, Case{"\xEF\xBB\xBF" + text, TextEncoding::Utf8Bom},
                          Case{le, TextEncoding::Utf16LE}, Case{be, TextEncoding::Utf16BE},
                          Case{"<r a=\"\xC6\xF8\"/>", TextEncoding::Cp1252}}) {
        TextEncoding found{};
        EXPECT_EQ(DecodeTextBytes(c.bytes, &found), text);
        EXPECT_EQ(found, c.encoding);
    }
}

TEST(xmlTextFile, SavedFileIsUtf16WithMarkAndReadsBack)
{
    test::TempProgramFolder home;
    const auto file = home / "doc.xml";
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"\xC3\x85 \xE2\x82\xAC\"/>";
    ASSERT_TRUE(SaveUnicodeTextFile(file, text));
    const std::string bytes = test::readFile(file);
    ASSERT_GE(bytes.size(), 4u);
    // After the mark, "<" must appear as 3C 00, which proves the byte order.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    std::string back;
    ASSERT_TRUE(LoadTextFile(file, back));
    EXPECT_EQ(back, text);

    // Loading through a context must give the same decoded text, without the mark.
    xmlBStringContext ctx;
    ASSERT_EQ(ctx.LoadFile(file), 1);
    EXPECT_EQ(ctx.Text(), text);
}

TEST(xmlTextFile, EmptyOrMissingFileDoesNotLoad)
{
    test::TempProgramFolder home;
    // A value no load would produce, so that any write to it on failure shows.
    std::string text = "unchanged";
    EXPECT_FALSE(LoadTextFile(home.write("empty.xml", ""), text));
    EXPECT_FALSE(LoadTextFile(home / "missing.xml", text));
    EXPECT_EQ(text, "unchanged");
}

TEST(xmlTextFile, UnicodeFilesOfOddLengthsAndBareMarks)
{
    test::TempProgramFolder home;
    struct Case {
        std::string bytes;
        bool loads;
        std::string text;
    };
    // The literals are split after the mark because a hex escape runs on through hex digits and
    // would swallow the "a". Explicit lengths keep the embedded NULs and set the odd sizes.
    const Case cases[] = {
        {std::string("\xFF\xFE" "a\0b\0c\0", 8), true, "abc"},
        {std::string("\xFE\xFF" "\0a\0b\0c", 8), true, "abc"},
        {std::string("\xFF\xFE" "a\0b\0c", 7), true, "ab"},  // the odd last byte is no character
        {std::string("\xFF\xFE" "a", 3), false, ""},
        {"\xFF\xFE", true, ""},                            // what saving the empty text writes
        {"x", true, "x"},
        {"a\r\nb", true, "a\r\nb"},
    };
    for (const Case& c : cases) {
        std::string text = "before";
        EXPECT_EQ(LoadTextFile(home.write("f.xml", c.bytes), text), c.loads) << test::readFile(home / "f.xml");
        // The text starts as "before" in each round, which tells a refused file from one that
        // loads as empty.
        EXPECT_EQ(text, c.loads ? c.text : "before");
    }
    // Saving the empty text writes the mark alone, the same two bytes that load as "" in the table
    // above.
    ASSERT_TRUE(SaveUnicodeTextFile(home / "empty.xml", ""));
    EXPECT_EQ(test::readFile(home / "empty.xml"), "\xFF\xFE");
}

}  // namespace
}  // namespace korvan::xmlb
