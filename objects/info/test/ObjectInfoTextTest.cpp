// The object information window's text record: tag lines split off the free text and written
// back in their fixed order, the record's size limit, and picture links of the old form.

#include <gtest/gtest.h>

#include "objects/StoreRecords.h"
#include "objects/info/ObjectInfoText.h"

namespace korvan::objects {
namespace {

TEST(ObjectInfoText, SplitsTagsFromTheFreeText)
{
    const struct {
        const char* stored;
        bool routeText;
        const char* from;
        const char* image;
        const char* freeText;
    } cases[] = {
        {"{FR}A\r\n{TO}B\r\nhello", true, "A", "", "hello"},
        {"just words", true, "", "", "just words"},
        {"{TO}B\r\n{FR}A\r\nafter", true, "A", "", "after"},   // the last tag in the text ends the tags
        {"{FR}A", true, "A", "", ""},                          // no line end after the last tag
        {"{IM}/pics/a.png\r\n{FR}A\r\nnote", false, "", "/pics/a.png", "{FR}A\r\nnote"},  // other texts: only {IM}
    };
    for (const auto& c : cases) {
        const ObjectInfoText t = SplitObjectInfoText(c.stored, c.routeText);
        EXPECT_EQ(t.tags.from, c.from) << c.stored;
        EXPECT_EQ(t.tags.image, c.image) << c.stored;
        EXPECT_EQ(t.freeText, c.freeText) << c.stored;
    }
    EXPECT_EQ(SplitObjectInfoText("{FR}A\r\n{TO}B\r\nhello", true).tags.to, "B");
}

TEST(ObjectInfoText, BuildsTheTagLinesInTheirOrderAndCutsToTheRecord)
{
    ObjectInfoText t;
    t.tags.from = "Bergen";
    t.freeText = "remarks";
    EXPECT_EQ(BuildObjectInfoText(t, true), "{FR}Bergen\r\nremarks") << "only From: one tag line";

    t.tags = {"F", "T", "O", "G", "S", "I", "P"};
    EXPECT_EQ(BuildObjectInfoText(t, true), "{FR}F\r\n{TO}T\r\n{OW}O\r\n{TG}G\r\n{SW}S\r\n{IM}I\r\n{PW}P\r\nremarks");
    EXPECT_EQ(BuildObjectInfoText(t, false), "{IM}I\r\nremarks") << "a symbol's text keeps only its picture";

    t.freeText.assign(6000, 'x');
    EXPECT_EQ(BuildObjectInfoText(t, true).size(), kInfoTextMax);
    EXPECT_EQ(BuildObjectInfoText({}, true), "");
}

TEST(ObjectInfoText, TakesOldPictureLinks)
{
    std::string text = "</pics/wreck.jpg> wreck seen <//pics/wreck.jpg> here </pics/wreck.jpg>";
    std::string path;
    ASSERT_TRUE(TakeOldPictureLink(text, path));
    EXPECT_EQ(path, "/pics/wreck.jpg");
    EXPECT_EQ(text, " wreck seen <//pics/wreck.jpg> here ");

    for (std::string none : {"<>", "no link <a.png>", "<unclosed", ""}) {
        const std::string before = none;
        EXPECT_FALSE(TakeOldPictureLink(none, path)) << before;
        EXPECT_EQ(none, before);
    }
}

}  // namespace
}  // namespace korvan::objects
