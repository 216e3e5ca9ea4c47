/*
 * Checks how grouped tool buttons share one down state, whether changed by a click or by SetDown.
 * The Buttons fixture puts three buttons in group 9 and one in group 0, and logs the clicks, so a
 * test can compare both the final state and the handlers that ran.
 */
#include "platform/vcl/SpeedButtonGroup.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <string>

namespace korvan::vcl {
namespace {

struct Buttons {
    QToolButton a, b, c, plain;
    SpeedButtonGroup group;
    std::string clicks;  // names of buttons whose click handlers ran, with the down state seen

    explicit Buttons(bool allowAllUp) {
        for (auto [button, name] : {std::pair{&a, 'a'}, {&b, 'b'}, {&c, 'c'}, {&plain, 'p'}}) {
            group.AddButton(button, button == &plain ? 0 : 9);
            // connected after AddButton, as a form's BindEvents does
            QObject::connect(button, &QToolButton::clicked, [this, button, name] {
                // Two characters a click: "a+" means that a's handler ran and saw a down, "a-"
                // that it saw a up.
                clicks += name;
                clicks += group.Down(button) ? '+' : '-';
            });
        }
        group.SetAllowAllUp(9, allowAllUp);
    }
};

// Pressing b raises a silently: an "a-" in the log would mean that a's handler had run for it.
TEST(SpeedButtonGroup, PressingAnotherButtonRaisesTheDownOneWithoutItsClick) {
    Buttons s(true);
    s.a.click();
    s.b.click();
    EXPECT_FALSE(s.group.Down(&s.a));
    EXPECT_TRUE(s.group.Down(&s.b));
    EXPECT_EQ(s.group.DownButton(9), &s.b);
    EXPECT_EQ(s.clicks, "a+b+");
}

TEST(SpeedButtonGroup, DownButtonRisesOnlyWhenAllMayBeUp) {
    Buttons allUp(true);
    allUp.a.click();
    allUp.a.click();
    EXPECT_EQ(allUp.group.DownButton(9), nullptr);
    EXPECT_EQ(allUp.clicks, "a+a-");

    Buttons oneDown(false);
    oneDown.a.click();
    oneDown.a.click();
    EXPECT_TRUE(oneDown.group.Down(&oneDown.a));
    EXPECT_EQ(oneDown.clicks, "a+a+");  // the click handler still runs
}

// SetDown moves the down state from a to c like a click would, yet the log stays empty.
TEST(SpeedButtonGroup, ProgramSetDownFollowsTheSameRulesWithoutClicks) {
    Buttons s(false);
    s.group.SetDown(&s.a, true);
    s.group.SetDown(&s.c, true);
    EXPECT_FALSE(s.group.Down(&s.a));
    EXPECT_TRUE(s.group.Down(&s.c));
    s.group.SetDown(&s.c, false);  // ignored: the group may not be all up
    EXPECT_TRUE(s.group.Down(&s.c));
    s.group.SetAllowAllUp(9, true);
    s.group.SetDown(&s.c, false);
    EXPECT_EQ(s.group.DownButton(9), nullptr);
    EXPECT_TRUE(s.clicks.empty());
}

// Group 0 keeps no down state: SetDown has no effect, and the click logs "p-".
TEST(SpeedButtonGroup, GroupZeroIsAPlainButton) {
    Buttons s(true);
    s.plain.click();
    s.group.SetDown(&s.plain, true);
    EXPECT_FALSE(s.group.Down(&s.plain));
    EXPECT_FALSE(s.plain.isCheckable());
    EXPECT_EQ(s.clicks, "p-");
}

TEST(SpeedButtonGroup, SingleButtonGroupThatMayBeAllUpToggles) {
    QToolButton floodEbb;
    SpeedButtonGroup group;
    group.AddButton(&floodEbb, 9);
    group.SetAllowAllUp(9, true);
    floodEbb.click();
    EXPECT_TRUE(group.Down(&floodEbb));
    floodEbb.click();
    EXPECT_FALSE(group.Down(&floodEbb));
}

}  // namespace
}  // namespace korvan::vcl
