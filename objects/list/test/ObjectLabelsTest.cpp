// Label texts of stored objects and route waypoints.

#include <gtest/gtest.h>

#include <cstring>

#include "objects/list/ObjectLabels.h"

namespace korvan::objects::test {
namespace {

// Copies at most one byte less than the field holds, so a long name never overwrites the last
// byte.
IdRecord Object(int16_t kind, const char* name, uint32_t time = 0)
{
    IdRecord h;
    h.kind = kind;
    std::strncpy(h.text, name, sizeof h.text - 1);
    h.time = time;
    return h;
}

TEST(ObjectLabels, NamesDatesAndTextMarks)
{
    // The first flag labels tracks, the second puts dates on symbols.
    const ObjectLabelChoices none, tracks{true, false}, dates{false, true};
    EXPECT_EQ(ObjectLabelText(Object(kKindLine, "Reef"), false, none), "Reef");
    EXPECT_EQ(ObjectLabelText(Object(kKindLine, "Reef"), true, none), "Reef (!)");
    EXPECT_EQ(ObjectLabelText(Object(kKindLine, ""), true, none), "(!)");
    // Without the track flag neither the name nor the remark mark appears.
    EXPECT_EQ(ObjectLabelText(Object(kKindTrack, "Morning", 1), true, none), "") << "tracks unlabelled";
    EXPECT_EQ(ObjectLabelText(Object(kKindSymbol, "", 1'800'000'000u), false, none), "");
    const std::string date = ObjectLabelText(Object(kKindSymbol, "", 1'800'000'000u), false, dates);
    // Length and separators are tested at index 2 and 5, and the digits are left open.
    EXPECT_EQ(date.size(), 8u);
    EXPECT_EQ(date.substr(2, 1) + date.substr(5, 1), "/-");
    EXPECT_EQ(ObjectLabelText(Object(kKindTrack, "", 1'800'000'000u), false, tracks), date);
    // Time 0 counts as no date and gives dashes instead of a day in 1970.
    EXPECT_EQ(ObjectLabelText(Object(kKindTrack, "", 0), false, tracks), "---");
    EXPECT_EQ(ObjectLabelText(Object(kKindCircle, ""), false, dates), "") << "only marks show dates";
}

TEST(ObjectLabels, WaypointNumbersMarksAndEta)
{
    // The thousands of the number carry the state: 1004 is waypoint 4 marked, 2004 asks for the
    // ETA label, which replaces both number and remark mark even with both choices on. With
    // numbers off the remark mark keeps its leading blank.
    struct Case {
        int number;
        bool numbers, remarks;
        const char* text;
        bool eta, marked;
    } cases[] = {
        {3, true, false, "W 3", false, false},
        {3, false, true, " (!)", false, false},
        {1004, true, true, "W 4 (!)", false, true},
        {2004, true, true, "ETA", true, false},
    };
    for (const Case& c : cases) {
        const WaypointLabel label = WaypointLabelText(c.number, c.numbers, c.remarks);
        EXPECT_EQ(label.text, c.text) << c.number;
        EXPECT_EQ(label.eta, c.eta);
        EXPECT_EQ(label.marked, c.marked);
    }
}

}  // namespace
}  // namespace korvan::objects::test
