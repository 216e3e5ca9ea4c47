/*
 * Checks how tag texts are split, rebuilt and matched, and how the recent list is ordered, capped
 * and stored. The TextTags tests work on strings alone. The manager tests first make a temporary
 * program folder, because making a TextTagManager reads TextTags.ini and destroying it writes that
 * file.
 */
#include "routefiles/tags/TextTags.h"

#include <gtest/gtest.h>

#include "platform/win/IniFile.h"
#include "routefiles/tags/TextTagManager.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles {
namespace {

using Tags = std::vector<std::string>;

TEST(TextTagsTest, SetTextSplitsTrimsAndKeepsTheText)
{
    // White space inside a piece stays and at its ends goes: in "North\vSea\f" the \v is kept and
    // the \f trimmed. Pieces that are nothing but white space give no tag, and Text keeps the
    // input unchanged in each case.
    struct Case {
        const char* text;
        Tags tags;
    } const cases[] = {
        {"  Winter , ,Kiel canal,", {"Winter", "Kiel canal"}},
        {" , ,,\t,\r\n", {}},
        {"", {}},
        {"Kiel,Kiel", {"Kiel", "Kiel"}},
        {",North\vSea\f,", {"North\vSea"}},
        {"MiXed Case", {"MiXed Case"}},
    };
    for (const Case& c : cases) {
        TextTags t(c.text);
        EXPECT_EQ(t.Text, c.text);
        EXPECT_EQ(t.Tags, c.tags) << c.text;
    }
    TextTags t("  Winter , ,Kiel canal,");
    // Rebuilding drops the empty pieces and the loose spaces from the text, which SetText had left
    // in place.
    t.RebuildText();
    EXPECT_EQ(t.Text, "Winter, Kiel canal");
}

TEST(TextTagsTest, AddAndRemoveRebuildTheJoinedText)
{
    TextTags t("a ,b");
    t.AddTag("b");  // present: the hand-written text stays
    EXPECT_EQ(t.Text, "a ,b");
    t.AddTag("B");  // differs in case: added
    EXPECT_EQ(t.Text, "a, b, B");
    EXPECT_EQ(t.Tags, (Tags{"a", "b", "B"}));

    TextTags u("x ,y");
    u.RemoveTag("missing");  // nothing removed, but the text is rebuilt
    EXPECT_EQ(u.Text, "x, y");
    u.RemoveTag("x");
    EXPECT_EQ(u.Text, "y");
    u.RemoveTag("y");
    EXPECT_EQ(u.Text, "");

    TextTags empty(" , ");
    empty.RemoveTag("z");  // no tags: nothing changes
    EXPECT_EQ(empty.Text, " , ");
}

TEST(TextTagsTest, MatchesAllComparesLettersWithoutCase)
{
    // The search is made of tags, and each of them needs a match: "canal, winter" fails on "Kiel
    // canal" because winter is found nowhere. With partial set, the search tag must lie inside the
    // route's tag, not the other way round.
    struct Case {
        const char* route;
        const char* search;
        bool partial;
        bool expected;
    } const cases[] = {
        {"Kiel, Winter", "kiel", false, true},
        {"\xC3\x86gir, Fj\xC3\xB8rd", "\xC3\xA6GIR, fj\xC3\x98RD", false, true},  // æ/Æ, ø/Ø
        {"\xC3\x85lesund", "\xC3\xA5LESUND", false, true},                        // å/Å
        {"Kiel canal", "canal", false, false},
        {"Kiel canal", "CANAL", true, true},
        {"Kiel canal", "canal, winter", true, false},
        {"Kiel", "", false, true},       // nothing to match
        {"", "Kiel", false, false},      // nothing to match against
        {"", "", true, true},
        {"S\xC3\xB8r", "\xC3\x98", true, true},
        {"\xE9" "cluse", "\xC9" "CLUSE", false, true},  // bytes that are not UTF-8: Windows-1252 letters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextTags(c.route).MatchesAll(TextTags(c.search), c.partial), c.expected)
            << c.route << " / " << c.search << " partial " << c.partial;
    }
}

TEST(TextTagManagerTest, RecentListKeepsTwentyMostRecentFirst)
{
    // Declared before the manager, so it is destroyed after it and the folder object still exists
    // when the manager saves.
    test::TempProgramFolder home;
    TextTagManager manager;
    // t0 to t20 are 21 tags, one more than the list holds, so the oldest, t0, falls off the end.
    for (int i = 0; i < 21; ++i) manager.AddRecentTag("t" + std::to_string(i));
    ASSERT_EQ(manager.RecentTags.size(), 20u);
    EXPECT_EQ(manager.RecentTags.front(), "t20");
    EXPECT_EQ(manager.RecentTags.back(), "t1");

    // t5 is already in the list, so it moves to the front and the size stays at 20.
    manager.AddRecentTag("t5");
    EXPECT_EQ(manager.RecentTags.size(), 20u);
    EXPECT_EQ(manager.RecentTags.front(), "t5");
    EXPECT_EQ(std::count(manager.RecentTags.begin(), manager.RecentTags.end(), "t5"), 1);

    manager.RecentTags.clear();
    manager.AddRecentTags("b, c");
    manager.AddRecentTags("a, b");  // the text's tags first, in their own order
    EXPECT_EQ(manager.RecentTags, (Tags{"a", "b", "c"}));
}

TEST(TextTagManagerTest, GapsInTheFileCloseUpOnSave)
{
    test::TempProgramFolder home;
    // Keys 1 to 4 are missing and key 7 is there but empty; loading must pass over both kinds of
    // gap.
    home.write("TextTags.ini", "[RecentTags]\r\nRecent_0=Kiel\r\nRecent_5=Winter\r\nRecent_7=\r\n");
    {
        TextTagManager manager;
        EXPECT_EQ(manager.RecentTags, (Tags{"Kiel", "Winter"}));
    }  // saved when it goes
    win::IniFile ini(home / "TextTags.ini");
    // The "?" default tells a missing key from an empty one, which both would read as empty
    // otherwise.
    EXPECT_EQ(ini.ReadString("RecentTags", "Recent_0", "?"), "Kiel");
    EXPECT_EQ(ini.ReadString("RecentTags", "Recent_1", "?"), "Winter");
    // Keys 2 to 19 must exist and be empty. Winter has moved from key 5 to key 1, so its old key
    // must have been blanked as well.
    for (int n = 2; n < 20; ++n) {
        EXPECT_TRUE(ini.ValueExists("RecentTags", "Recent_" + std::to_string(n))) << n;
        EXPECT_EQ(ini.ReadString("RecentTags", "Recent_" + std::to_string(n), "?"), "") << n;
    }
}

TEST(TextTagManagerTest, MissingFileGivesAnEmptyList)
{
    test::TempProgramFolder home;
    TextTagManager manager;
    EXPECT_TRUE(manager.RecentTags.empty());
}

}  // namespace
}  // namespace korvan::routefiles
