#include "xmlbinding/xmlBContext.h"

#include <gtest/gtest.h>

#include <string>

namespace korvan::xmlb {
namespace {

// A context over `text`.
struct Ctx : xmlBStringContext {
    explicit Ctx(std::string_view text) { Append(text); }
};

std::string Digits(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}

TEST(xmlBContext, FirstErrorKeepsMessageAndContextAroundThePoint)
{
    // Near the start: the text from 0 up to 40 past the point, marker before the 11th char.
    const std::string doc = Digits(100);
    Ctx near(doc);
    near.SetPos(10);
    near.SetError("Quote expected");
    EXPECT_EQ(near.ErrorText(), "Quote expected" + doc.substr(0, 10) + "^" + doc.substr(10, 40));
    EXPECT_EQ(near.ErrorPosition(), 10);
    EXPECT_TRUE(near.HasError());

    // In the middle of a long document: 40 before and 40 from the point.
    const std::string longDoc = Digits(1000);
    Ctx middle(longDoc);
    middle.SetPos(500);
    middle.SetError("X\n");
    EXPECT_EQ(middle.ErrorText(), "X\n" + longDoc.substr(460, 40) + "^" + longDoc.substr(500, 40));

    // A second error changes neither text nor position.
    middle.SetPos(700);
    middle.SetError("Other");
    EXPECT_EQ(middle.ErrorPosition(), 500);
    EXPECT_EQ(middle.ErrorText().substr(0, 2), "X\n");
}

TEST(xmlBContext, ErrorTextStaysWithin256CharactersPlusMarker)
{
    const std::string doc = Digits(1000);
    Ctx ctx(doc);
    ctx.SetPos(500);
    ctx.SetError(std::string(250, 'm'));
    // 250 message characters leave room for 6 of context.
    EXPECT_EQ(ctx.ErrorText(), std::string(250, 'm') + doc.substr(460, 6));

    Ctx huge(doc);
    huge.SetError(std::string(400, 'm'));
    EXPECT_EQ(huge.ErrorText().size(), 256u);
}

TEST(xmlBContext, ErrorAtTheEndHasNoMarker)
{
    Ctx ctx("<a");
    ctx.SetPos(3);
    EXPECT_EQ(ctx.CheckMore(), 0);
    EXPECT_EQ(ctx.ErrorText(), "Unexpected end of file<a");
}

TEST(xmlBContext, CheckMoreAllowsTheEndButNotBeyond)
{
    Ctx ctx("ab");
    ctx.SetPos(2);
    EXPECT_NE(ctx.CheckMore(), 0);
    EXPECT_FALSE(ctx.HasError());
    EXPECT_EQ(ctx.Current(), 0);
    ctx.Advance();
    EXPECT_EQ(ctx.CheckMore(), 0);
    EXPECT_EQ(ctx.ErrorText().rfind("Unexpected end of file", 0), 0u);
}

TEST(xmlBContext, SkipSpacePassesCommentsDeclarationsAndByteOrderMark)
{
    Ctx ctx("\xEF\xBB\xBF <?xml version=\"1.0\"?>\n<!-- a > b -->"
            "<!DOCTYPE r [ <!ELEMENT r ANY> <!ATTLIST r a CDATA #IMPLIED> ]>\t<r/>");
    EXPECT_EQ(ctx.SkipSpace(), 0);
    EXPECT_EQ(ctx.Current(), '<');
    EXPECT_TRUE(ctx.MatchString("<r/>"));
}

TEST(xmlBContext, TruncatedItemsEndWithUnexpectedEndOfFile)
{
    for (const char* doc : {"<!-- never closed", "<?xml version='1.0'", "<!DOCTYPE r [ <!ELEMENT r>"}) {
        Ctx ctx(doc);
        EXPECT_NE(ctx.SkipSpace(), 0) << doc;
        EXPECT_EQ(ctx.ErrorText().rfind("Unexpected end of file", 0), 0u) << doc;
    }
    Ctx value("a=\"never");
    value.SetPos(3);
    value.ReadAttributeValue(-1, '"');
    EXPECT_EQ(value.ErrorText().rfind("Unexpected end of file", 0), 0u);
}

TEST(xmlBContext, SkipPastReturnsTheSkippedText)
{
    Ctx ctx("abc]]xyz]]>rest");
    auto text = ctx.SkipPast("]]>", true);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "abc]]xyz");
    EXPECT_TRUE(ctx.MatchString("rest"));

    Ctx empty("-->x");
    EXPECT_FALSE(empty.SkipPast("-->", true));
    EXPECT_EQ(empty.Current(), 'x');
}

TEST(xmlBContext, MatchTagDoesNotTakeALongerName)
{
    struct Case {
        const char* text;
        int matched;
        int32_t posAfter;
    };
    for (const Case& c : {Case{"<Objects>", 0, 0}, Case{"<Object>", 1, 7}, Case{"<Object a", 1, 7},
                          Case{"<Object/>", 1, 7}, Case{"<Object<", 1, 7}, Case{"<Obj", 0, 0}}) {
        Ctx ctx(c.text);
        EXPECT_EQ(ctx.MatchTag("<Object"), c.matched) << c.text;
        EXPECT_EQ(ctx.GetPos(), c.posAfter) << c.text;
    }
}

TEST(xmlBContext, ReadsNumbers)
{
    Ctx i("-12x");
    EXPECT_EQ(i.ReadInt(), -12);
    EXPECT_EQ(i.Current(), 'x');
    Ctx plus("+");
    EXPECT_EQ(plus.ReadInt(), 0);
    Ctx big("99999999999");
    EXPECT_EQ(big.ReadInt(), INT32_MAX);

    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"1.5e2", 150}, Case{"2.5E-1", 0.25}, Case{".5", 0.5}, Case{"-3", -3},
                          Case{"0.1", 0.1}, Case{"x", 0}}) {
        Ctx d(c.text);
        EXPECT_DOUBLE_EQ(d.ReadDouble(), c.value) << c.text;
    }
}

TEST(xmlBContext, ResetAndLoadFile)
{
    Ctx ctx("abc");
    ctx.SetPos(2);
    ctx.SetError("x");
    ctx.Reset();
    EXPECT_FALSE(ctx.HasError());
    EXPECT_EQ(ctx.ErrorPosition(), -1);
    EXPECT_EQ(ctx.Length(), 0);
    EXPECT_EQ(ctx.GetPos(), 0);
    EXPECT_EQ(ctx.LoadFile("/nonexistent/file.xml"), 0);
    EXPECT_EQ(ctx.Length(), 0);
}

TEST(xmlBContext, SkipAttributesPassesOverQuotedValuesUpToTheTagsEnd)
{
    struct Case {
        const char* text;
        char next;            // the character it stops at
        const char* message;  // the error, "" for none
    };
    const Case cases[] = {
        {"a='1' b = \"x>y\" >", '>', ""},
        {"/>", '/', ""},
        {"a=1>", 0, "Quote expected"},
        {"a='1>", 0, "Unexpected end of file"},
        {"a>", 0, "Unexpected end of file"},
    };
    for (const Case& c : cases) {
        Ctx context(c.text);
        context.SkipAttributes();
        EXPECT_EQ(context.ErrorText().substr(0, std::string_view(c.message).size()), c.message) << c.text;
        if (!context.HasError()) {
            EXPECT_EQ(context.Current(), c.next) << c.text;
        }
    }
}

}  // namespace
}  // namespace korvan::xmlb
