// The rules of the ship particulars page on the settings block: the draught, safe depth and
// transducer rules, the typed depths and the diagram positions.

#include <gtest/gtest.h>

#include "apps/setup/ship/ShipDataRules.h"
#include "apps/setup/test/SetupTestSupport.h"

namespace korvan::setup {
namespace {

// These tests call the rule functions directly, with no window and no program. The depth and track
// functions work in place on the global settings block, called B here, and the depth rules also
// return a DepthChange that tells the caller what to do with its input box. Each test of such a
// rule therefore resets the block, sets the values before, calls and compares both the block and
// the answer. The text and diagram functions are checked by their return values alone.
core::SettingsBlock_typ& B = core::SettingsBlock;

enum class Box { DraughtMin, DraughtMax, SafeDepth, Transducer };

// One call with the block before and after it. Draughts are in decimetres and the safe depth in
// metres, so 45 against 5 means 4.5 m against 5 m. `quiet` is false while the user is still
// typing.
struct DepthCase {
    const char* what;
    int min, max, safe;  // before: dm, dm, m
    Box box;
    int value;
    bool quiet;
    bool refused;
    // The safe depth the rule asks for, empty if it asks for none. It is an answer to the caller:
    // when the minimum draught goes to 45 with a safe depth of 3, this is 5 while the block still
    // holds 3.
    std::optional<int> safeDepthTo;
    int minAfter, maxAfter, safeAfter;
    // True in the table where a finished entry was accepted; a refusal or a change during typing
    // leaves it false.
    bool rewrite;
};

TEST(ShipDataRules, DraughtSafeDepthAndTransducerRules)
{
    const DepthCase cases[] = {
        {"min above max refused", 50, 80, 9, Box::DraughtMin, 81, true, true, {}, 50, 80, 9, false},
        {"min up to max", 50, 80, 9, Box::DraughtMin, 80, true, false, {}, 80, 80, 9, true},
        {"min moves the safe depth up", 30, 80, 3, Box::DraughtMin, 45, true, false, 5, 45, 80, 3, true},
        {"min while typing keeps the box", 30, 80, 9, Box::DraughtMin, 45, false, false, {}, 45, 80, 9, false},
        {"max below min refused", 50, 80, 9, Box::DraughtMax, 49, true, true, {}, 50, 80, 9, false},
        {"max to min", 50, 80, 9, Box::DraughtMax, 50, true, false, {}, 50, 50, 9, true},
        {"safe depth below the draught jumps to 5 m", 50, 80, 9, Box::SafeDepth, 4, true, true, 5, 50, 80, 9, false},
        {"safe depth below while typing stays", 50, 80, 9, Box::SafeDepth, 4, false, true, {}, 50, 80, 9, false},
        {"safe depth at the draught", 50, 80, 9, Box::SafeDepth, 5, true, false, {}, 50, 80, 5, true},
        {"safe depth floor of 51 dm is 6 m", 51, 80, 9, Box::SafeDepth, 5, true, true, 6, 51, 80, 9, false},
    };
    for (const DepthCase& c : cases) {
        // Each case starts from an empty block, so the cases do not depend on their order.
        test::ResetSetupState();
        B.draught_min = static_cast<int16_t>(c.min);
        B.draught_max = static_cast<int16_t>(c.max);
        B.safe_depth = static_cast<int16_t>(c.safe);
        DepthChange r;
        switch (c.box) {
        case Box::DraughtMin: r = ChangeDraughtMin(c.value, c.quiet); break;
        case Box::DraughtMax: r = ChangeDraughtMax(c.value, c.quiet); break;
        case Box::SafeDepth: r = ChangeSafeDepth(c.value, c.quiet); break;
        case Box::Transducer: r = ChangeTransducer(c.value, c.quiet); break;
        }
        EXPECT_EQ(r.refused, c.refused) << c.what;
        EXPECT_EQ(r.safeDepthTo, c.safeDepthTo) << c.what;
        EXPECT_EQ(r.rewriteBox, c.rewrite) << c.what;
        EXPECT_EQ(B.draught_min, c.minAfter) << c.what;
        EXPECT_EQ(B.draught_max, c.maxAfter) << c.what;
        EXPECT_EQ(B.safe_depth, c.safeAfter) << c.what;
    }
    // The floor is the draught rounded up to whole metres: 50 dm is exactly 5 m, and 51 dm already
    // needs 6.
    EXPECT_EQ(SafeDepthFloorOf(50), 5);
    EXPECT_EQ(SafeDepthFloorOf(51), 6);
    test::ResetSetupState();
}

TEST(ShipDataRules, TypedDepths)
{
    // Comma and dot both serve as the decimal mark, but it needs a digit on each side. Unfinished
    // texts such as "4." give no value, and neither does a sign.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"4,5", 4.5}, {"4.5", 4.5}, {"0.3", 0.3}, {"12", 12.0}, {"4.", std::nullopt}, {"4,", std::nullopt},
        {".5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {"-2", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadTypedDepth(text), expected) << text;
    EXPECT_EQ(DecimetreText(45), "4.5");
    EXPECT_EQ(DecimetreText(3), "0.3");
}

TEST(ShipDataRules, DiagramPositionsTruncateTowardZero)
{
    const DiagramPoint gps = DiagramPosition(25, 5, 100, 20);
    EXPECT_EQ(gps.x, 43);
    EXPECT_EQ(gps.y, 36);
    // A negative offset moves the point to the other side: 5 gives x 43, and -3 gives 21.
    EXPECT_EQ(DiagramPosition(25, -3, 100, 20).x, 21);
    const DiagramPoint none = DiagramPosition(25, 5, 0, 0);  // never from the controls
    EXPECT_EQ(none.x, kDiagramWidth / 2);
    EXPECT_EQ(none.y, 0);
}

TEST(ShipDataRules, EraseClearsTheOwnTrack)
{
    test::ResetSetupState();
    // Fills a slot and moves the index past it, so the test sees that the erase clears the stored
    // positions as well as the index.
    B.OwnTrackRing[7].lat = 12345;
    B.track_ring_index = 8;
    EraseOwnTrack();
    EXPECT_EQ(B.OwnTrackRing[7].lat, 0);
    EXPECT_EQ(B.track_ring_index, 0);
}

}  // namespace
}  // namespace korvan::setup
