/*
 * Checks character data reading and escaping against contexts and buffers held in memory, so no
 * files are involved. The reading cases mostly go through one helper, which can hand back the
 * context so that a failed read is judged by the start of its error text. Attribute values are
 * tested apart, since they follow looser rules than character data.
 */
#include "xmlbinding/xmlBText.h"

#include <gtest/gtest.h>

#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::xmlb {
namespace {

// Pass `out` to look at the recorded error afterwards; otherwise the context dies with the call.
// Maximum and stop are both 0, so only "<" ends the text.
std::optional<std::string> Read(std::string_view text, TextMode mode, xmlBStringContext* out = nullptr)
{
    xmlBStringContext local;
    xmlBStringContext& ctx = out ? *out : local;
    ctx.Append(text);
    return xmlBReadText(ctx, 0, 0, mode);
}

TEST(xmlBReadText, WhiteSpaceModes)
{
    const std::string input = "  a \t b  <";
    EXPECT_EQ(Read(input, TextMode::Collapse), "a b");
    // Blank, tab, blank becomes three blanks here, since Replace maps one for one.
    EXPECT_EQ(Read(input, TextMode::Replace), "  a   b  ");
    EXPECT_EQ(Read(input, TextMode::Keep), "  a \t b  ");
}

TEST(xmlBReadText, EntitiesAndCdata)
{
    EXPECT_EQ(Read("a&lt;b<", TextMode::Keep), "a<b");
    // &nbsp; is expected as a plain blank, not as U+00A0.
    EXPECT_EQ(Read("&amp;&apos;&gt;&nbsp;&quot;<", TextMode::Keep), "&'> \"");
    EXPECT_EQ(Read("x<![CDATA[a<b]]>y<", TextMode::Keep), "xa<by");

    xmlBStringContext numeric;
    EXPECT_FALSE(Read("a&#13;b<", TextMode::Keep, &numeric));
    // rfind with position 0 matches only at the start, so whatever follows the message is not
    // compared.
    EXPECT_EQ(numeric.ErrorText().rfind("Other character expected (146)", 0), 0u);

    xmlBStringContext broken;
    EXPECT_FALSE(Read("&amx;<", TextMode::Keep, &broken));
    EXPECT_EQ(broken.ErrorText().rfind("String expected: p;\n", 0), 0u);

    xmlBStringContext cdata;
    EXPECT_FALSE(Read("<![CDATA[never closed", TextMode::Keep, &cdata));
    EXPECT_EQ(cdata.ErrorText().rfind("Unexpected end of file", 0), 0u);
}

TEST(xmlBReadText, MaximumLengthAndEmptyText)
{
    xmlBStringContext ctx;
    ctx.Append("abcdef<");
    EXPECT_FALSE(xmlBReadText(ctx, 3, 0, TextMode::Keep));
    EXPECT_EQ(ctx.ErrorText().rfind("Maximum length exceeded", 0), 0u);
    // Collapse drops all three blanks, and a text with nothing left is reported as none, not as an
    // empty string.
    EXPECT_FALSE(Read("   <", TextMode::Collapse));
}

TEST(xmlBWriteEscaped, EscapesTheFiveSpecialCharactersOnly)
{
    xmlBStringBuffer buffer;
    xmlBWriteEscaped(buffer, "a\"b&c'd<e>f\xC3\xA6");
    EXPECT_EQ(buffer.Text(), "a&quot;b&amp;c&apos;d&lt;e&gt;f\xC3\xA6");
}

}  // namespace
}  // namespace korvan::xmlb

namespace korvan::xmlb {
namespace {

TEST(xmlBAttributeText, DecodesEntitiesAndCharacterReferencesAndKeepsAStrayAmpersand)
{
    // &#38; gives "&", &#x41; gives "A" and &#xE6; gives the two bytes C3 A6. "&#;" has no digits,
    // so it stays as written.
    EXPECT_EQ(xmlBDecodeAttribute("a&amp;b&lt;&#38;&#x41;&#xE6; &unknown; & x&#;"), "a&b<&A\xC3\xA6 &unknown; & x&#;");
    xmlBStringBuffer buffer;
    xmlBWriteEscapedAttribute(buffer, "\"q\"\r\n\t<&>'");
    EXPECT_EQ(buffer.Text(), "&quot;q&quot;&#13;&#10;&#9;&lt;&amp;&gt;&apos;");
    EXPECT_EQ(xmlBDecodeAttribute(buffer.Text()), "\"q\"\r\n\t<&>'");
}

}  // namespace
}  // namespace korvan::xmlb
