// The process's keyboard layout: names of eight hexadecimal digits are activated, anything else
// is refused without changing the active layout, and an empty name returns to the desktop's.
#include "platform/vcl/KeyboardLayoutSwitch.h"

#include <gtest/gtest.h>

#include "platform/vcl/KeyBoard.h"

namespace korvan::vcl {
namespace {

TEST(ProcessKeyboardLayout, ActivatesLayoutNamesAndRefusesOtherTexts)
{
    ProcessKeyboardLayout layout;
    EXPECT_EQ(layout.ActiveLayoutName(), "") << "the desktop's own layout at start";
    ASSERT_TRUE(layout.ActivateLayout(kLayoutNorwegian));
    EXPECT_EQ(layout.ActiveLayoutName(), kLayoutNorwegian);

    for (const char* refused : {"0000041", "000004140", "0000041G", "0000 414", "norsk"}) {
        EXPECT_FALSE(layout.ActivateLayout(refused)) << refused;
        EXPECT_EQ(layout.ActiveLayoutName(), kLayoutNorwegian) << refused;
    }
    ASSERT_TRUE(layout.ActivateLayout("0001041d"));
    EXPECT_EQ(layout.ActiveLayoutName(), "0001041d");
    ASSERT_TRUE(layout.ActivateLayout(""));
    EXPECT_EQ(layout.ActiveLayoutName(), "") << "back to the desktop's layout";
}

}  // namespace
}  // namespace korvan::vcl
