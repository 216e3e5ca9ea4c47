// Tagged object texts: the reading rule, the case-free search and reading a route's texts.

#include <gtest/gtest.h>

#include "objects/list/ObjectTexts.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects::test {
namespace {

TEST(ObjectTexts, TaggedValuesFollowTheReadingRule)
{
    const ObjectTexts t = ParseObjectTexts("{TO}Bergen\r\n{FR}Oslo\r\n{TG}Winter, Coast\r\nRemarks {OW}not a tag line");
    EXPECT_EQ(t.from, "Oslo");
    EXPECT_EQ(t.to, "Bergen");  // the remarks after it are no part of it
    EXPECT_EQ(t.tags, "Winter, Coast");
    EXPECT_EQ(t.owner, "not a tag line");  // found anywhere in the text
    EXPECT_EQ(t.password, "");

    struct Case {
        const char* text;
        const char* tag;
        const char* value;
    } cases[] = {
        {"{PW}secret", "{PW}", "secret"},  // at the end, no line end
        {"{PW}", "{PW}", ""},
        {"{pw}lower\r\n", "{PW}", ""},     // tags match with case
        {"{SW}req1\n{SW}req2\n", "{SW}", "req1"},
        {"{IM}a\rb", "{IM}", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(TaggedValue(c.text, c.tag), c.value) << c.text;
}

TEST(ObjectTexts, FindTextNoCase)
{
    EXPECT_EQ(FindTextNoCase("Kiel Canal", "canal"), 5);
    EXPECT_EQ(FindTextNoCase("Kiel", ""), 0);
    EXPECT_EQ(FindTextNoCase("Kiel", "Kiel canal"), -1);
    EXPECT_EQ(FindTextNoCase("x\xE5sund", "\xC5S"), 1);  // Windows-1252 letters fold too
    EXPECT_EQ(FindTextNoCase("abc", "d"), -1);
}

TEST_F(StoreTest, ReadObjectTextsTakesTheFirstPointsText)
{
    Open();
    ASSERT_EQ(AddText(42, 1, "{FR}Oslo\r\n{SW}plan7\r\n{TG}a, b\r\n{OW}Ann\r\n{TO}Kiel\r\nfree"), 0);
    ASSERT_EQ(AddText(43, 2, "{FR}only on point 2\r\n"), 0);
    ObjectTexts t;
    ASSERT_TRUE(ReadObjectTexts(*db, 42, t));
    EXPECT_EQ(t.from, "Oslo");
    EXPECT_EQ(t.routingName, "plan7");
    EXPECT_EQ(t.tags, "a, b");
    EXPECT_EQ(t.owner, "Ann");
    EXPECT_EQ(t.to, "Kiel");

    ObjectTexts untouched;
    untouched.from = "kept";
    EXPECT_FALSE(ReadObjectTexts(*db, 43, untouched));
    EXPECT_EQ(untouched.from, "kept");
}

}  // namespace
}  // namespace korvan::objects::test
