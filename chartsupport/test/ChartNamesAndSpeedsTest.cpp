// Object class names, database name tests and the computed bow and stern speeds.

#include <gtest/gtest.h>

#include <numbers>

#include "chartsupport/BowSternSpeeds.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartsupport/ObjectClassNames.h"

using namespace korvan::chartsupport;

// Texts are compared literally, cut-off endings and the spelling of the unknown prefix included,
// so any change to a returned text fails here.
TEST(ObjectClassNames, CodesGiveTheProgramsOwnTextsAndUnknownCodesTheirNumber)
{
    struct Case {
        int32_t code;
        const char* text;
    };
    // Some codes share a text, such as 3 and 17000 or 504 and 53354. Among the unknown codes, 164
    // comes directly after the named 163, and -1 shows that the number is printed with its sign.
    for (const Case c : {Case{1, "Administration area (Named)"}, Case{19, "Buoy, special purpose"},
                         Case{137, "Tidal stream - non-harmonic predic"}, Case{149, "Traffic separation scheme roundabo"},
                         Case{163, "New Object"}, Case{312, "Vertical datum of data"}, Case{504, "Text"},
                         Case{53354, "Text"}, Case{3, "Anchor berth"}, Case{17000, "Anchor berth"},
                         Case{8212, "Waypoint"}, Case{27274, "Check failure (too many objects)"},
                         Case{56001, "Chart catalog"}, Case{0, "Unknwown (0)"}, Case{164, "Unknwown (164)"},
                         Case{8196, "Unknwown (8196)"}, Case{17019, "Unknwown (17019)"},
                         Case{53356, "Unknwown (53356)"}, Case{-1, "Unknwown (-1)"}})
        EXPECT_EQ(GetS57ObjectClassName(c.code), c.text) << c.code;
}

// Each name goes through all three tests, because the groups overlap: "CAES" belongs to all of
// them, "World" is a product without charts, and "(S63-GB)" is in the last group alone.
TEST(ChartDatabaseNames, OnlyTheWholeNamesInTheirLetterCaseMatch)
{
    struct Case {
        const char* name;
        bool product, chart, s63;
    };
    // The last four rows are near misses: another letter case, a trailing blank, a known name with
    // a letter added, and the empty name.
    for (const Case c : {Case{"Professional+", true, true, false}, Case{"World", true, false, false},
                         Case{"JeppesenPRIMAR", true, true, false}, Case{"ENC+", true, true, false},
                         Case{"CAES", true, true, true}, Case{"(S63-GB)", false, false, true},
                         Case{"world", false, false, false}, Case{"World ", false, false, false},
                         Case{"ENC+X", false, false, false}, Case{"", false, false, false}}) {
        EXPECT_EQ(IsCMapProductDatabase(c.name), c.product) << c.name;
        EXPECT_EQ(IsCMapChartDatabase(c.name), c.chart) << c.name;
        EXPECT_EQ(IsS63GbOrCaesDatabase(c.name), c.s63) << c.name;
    }
}

TEST(BowSternSpeeds, KeelSpeedAndTurnSplitAsExpected)
{
    // Course equal to heading, no turn: all speed ahead.
    BowSternSpeeds s = ComputeBowSternSpeeds(45, 10, 45, 45, 100);
    // The tolerance absorbs the rounding of the sine, the cosine and the scaling to and from
    // seconds.
    EXPECT_NEAR(s.longitudinalKn, 10, 1e-9);
    EXPECT_NEAR(s.bowTransverseKn, 0, 1e-9);
    EXPECT_NEAR(s.sternTransverseKn, 0, 1e-9);

    // No speed: only the turning part, bow and stern opposite.
    s = ComputeBowSternSpeeds(0, 0, 10, 11, 185.2);
    // 185.2 m is 0.1 NM, so the expected speed is about 6.283 kn.
    const double turnKn = 0.1 * (std::numbers::pi / 180.0) * 3600.0;  // 0.1 NM times 1 degree per second
    // Compared exactly, since a speed of zero bypasses the sine and cosine and gives a plain 0.
    EXPECT_EQ(s.longitudinalKn, 0);
    EXPECT_NEAR(s.bowTransverseKn, turnKn, 1e-9);
    EXPECT_NEAR(s.sternTransverseKn, -turnKn, 1e-9);

    // A turn across north is the small turn of +1 degree.
    s = ComputeBowSternSpeeds(0, 0, 359.5, 0.5, 185.2);
    // Without the reduction the difference would be -359 degrees, and the bow would appear to
    // swing fast to port.
    EXPECT_NEAR(s.bowTransverseKn, turnKn, 1e-9);

    // Drift to starboard: course 90 on heading 0.
    s = ComputeBowSternSpeeds(90, 6, 0, 0, 50);
    // The angle between course and heading is 90 degrees, so the whole speed is sideways. With no
    // turn both ends move alike, and the distance of 50 m has no effect.
    EXPECT_NEAR(s.longitudinalKn, 0, 1e-9);
    EXPECT_NEAR(s.bowTransverseKn, 6, 1e-9);
    EXPECT_NEAR(s.sternTransverseKn, 6, 1e-9);
}

// Repeats the split on a heading of 90, so that a result relying on north as the reference would
// fail, and adds the port and astern directions.
TEST(BowSternSpeeds, FollowCourseSpeedAndTurnInEveryDirection)
{
    struct Case {
        const char* what;
        double cog, sog, previous, heading, length;
        double bow, stern, along;
    };
    // One degree per second on a 100 m ship turns each end at 100/1852 * pi/180 * 3600 kn.
    const double turn = 100.0 / 1852.0 * (std::numbers::pi / 180.0) * 3600.0;
    // Signs follow from course minus previous heading: 180 - 90 = +90 gives starboard, 0 - 90 =
    // -90 gives port, and 270 - 90 = 180 gives a negative speed along the keel. The turning rows
    // have no speed, leaving about 3.39 kn of opposite sign at the two ends.
    const Case cases[] = {
        {"straight ahead", 90, 10, 90, 90, 100, 0, 0, 10},
        {"sideways to starboard", 180, 2, 90, 90, 100, 2, 2, 0},
        {"sideways to port", 0, 2, 90, 90, 100, -2, -2, 0},
        {"astern", 270, 3, 90, 90, 100, 0, 0, -3},
        {"turning on the spot", 0, 0, 10, 11, 100, turn, -turn, 0},
        {"turn across north is the small turn", 0, 0, 359.5, 0.5, 100, turn, -turn, 0},
        {"turn to port across north", 0, 0, 0.5, 359.5, 100, -turn, turn, 0},
    };
    // The label is printed on failure, as the rows share the same three checks.
    for (const Case& c : cases) {
        const BowSternSpeeds s = ComputeBowSternSpeeds(c.cog, c.sog, c.previous, c.heading, c.length);
        EXPECT_NEAR(s.bowTransverseKn, c.bow, 1e-9) << c.what;
        EXPECT_NEAR(s.sternTransverseKn, c.stern, 1e-9) << c.what;
        EXPECT_NEAR(s.longitudinalKn, c.along, 1e-9) << c.what;
    }
}
