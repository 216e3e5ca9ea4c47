/*
 * Checks an up-down's position under steps, direct setting, range changes and arrow keys in an
 * associated edit. A change is first put to the changing handlers, which see the old position and
 * may refuse it; an accepted step then also emits Click.
 */
#include "platform/vcl/UpDown.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <vector>

namespace korvan::vcl {
namespace {

// Clamping examples: 9 + 3 = 12 stops at 10, and -58 - 5 = -63 stops at -60. With wrap on, 3599 +
// 1 goes to the minimum, 0.
TEST(UpDown, StepsClampOrWrapAtTheLimits) {
    struct Row {
        const char* legend;
        int min, max, inc, start;
        bool wrap;
        UpDownButton button;
        int expected;
    } rows[] = {
        {"up inside", 0, 10, 1, 5, false, UpDownButton::Next, 6},
        {"down inside", 0, 10, 1, 5, false, UpDownButton::Prev, 4},
        {"up clamps at max", 0, 10, 3, 9, false, UpDownButton::Next, 10},
        {"down clamps at min", 0, 10, 3, 1, false, UpDownButton::Prev, 0},
        {"up wraps to min", 0, 3599, 1, 3599, true, UpDownButton::Next, 0},
        {"down wraps to max", 0, 3599, 1, 0, true, UpDownButton::Prev, 3599},
        {"negative range", -60, 60, 5, -58, false, UpDownButton::Prev, -60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        UpDown ud;
        // The limits go in before the start value, because SetPosition clamps to the limits in
        // force.
        ud.SetMin(r.min);
        ud.SetMax(r.max);
        ud.SetIncrement(r.inc);
        ud.SetWrap(r.wrap);
        ud.SetPosition(r.start);
        ud.Step(r.button);
        EXPECT_EQ(ud.Position(), r.expected);
    }
}

TEST(UpDown, EveryChangeAsksTheChangingHandlersFirst) {
    UpDown ud;
    ud.SetMax(3600);
    struct Seen {
        int value;
        UpDownDirection direction;
        int positionDuring;
    };
    std::vector<Seen> seen;
    int plainCalls = 0;
    bool refuse = false;
    ud.OnChanging = [&](bool&) { ++plainCalls; };
    ud.OnChangingEx = [&](bool& allow, int v, UpDownDirection d) {
        seen.push_back({v, d, ud.Position()});
        if (refuse) allow = false;
    };
    int clicks = 0;
    QObject::connect(&ud, &UpDown::Click, [&](UpDownButton) { ++clicks; });

    EXPECT_TRUE(ud.SetPosition(100));   // setting the position runs the handler
    EXPECT_TRUE(ud.SetPosition(100));   // unchanged: no handler
    ud.Step(UpDownButton::Next);
    refuse = true;
    EXPECT_FALSE(ud.SetPosition(200));
    ud.Step(UpDownButton::Prev);        // refused: no click either
    // The four requests are 100, 101, the refused 200 and the refused step down to 100; the
    // repeated 100 asks nobody.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].value, 100);
    EXPECT_EQ(seen[0].direction, UpDownDirection::None);
    EXPECT_EQ(seen[0].positionDuring, 0);  // the handler sees the old position
    EXPECT_EQ(seen[1].value, 101);
    EXPECT_EQ(seen[1].direction, UpDownDirection::Up);
    EXPECT_EQ(seen[3].direction, UpDownDirection::Down);
    EXPECT_EQ(plainCalls, 4);
    EXPECT_EQ(ud.Position(), 101);
    // Setting the position does not click, so the one accepted step is all that counts.
    EXPECT_EQ(clicks, 1);
}

TEST(UpDown, HandlerMaySetThePositionItself) {
    // A course up-down refuses 360 and sets itself to 0 instead.
    UpDown ud;
    ud.SetMin(-1);
    // 360 has to lie inside the range, or the step from 359 would be clamped and the handler never
    // offered 360.
    ud.SetMax(360);
    ud.SetPosition(359);
    ud.OnChangingEx = [&](bool& allow, int v, UpDownDirection) {
        if (v > 359) {
            // Refusing keeps the outer step from storing 360 over the 0 set on the next line. That
            // inner request passes the test above, as 0 is not over 359.
            allow = false;
            ud.SetPosition(0);
        }
    };
    ud.Step(UpDownButton::Next);
    EXPECT_EQ(ud.Position(), 0);
}

TEST(UpDown, AssociatedEditShowsPositionAndStepsWithArrowKeys) {
    UpDown ud;
    QLineEdit edit;
    ud.SetPosition(7);
    ud.SetAssociate(&edit);
    EXPECT_EQ(edit.text(), "7");
    // The keys go to the edit, yet they step the up-down, which writes the new position back: 7,
    // 8, 9, then 8.
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(ud.Position(), 9);
    EXPECT_EQ(edit.text(), "9");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "8");
}

TEST(UpDown, RangeChangesKeepThePositionInside) {
    UpDown ud;
    ud.SetPosition(50);
    ud.SetMax(20);
    EXPECT_EQ(ud.Position(), 20);
    // A minimum above the maximum of 20 pushes the maximum up to 30 too, leaving 30 as the one
    // possible position.
    ud.SetMin(30);
    EXPECT_EQ(ud.Max(), 30);
    EXPECT_EQ(ud.Position(), 30);
    ud.SetPosition(1000);
    EXPECT_EQ(ud.Position(), 30);
}

}  // namespace
}  // namespace korvan::vcl
