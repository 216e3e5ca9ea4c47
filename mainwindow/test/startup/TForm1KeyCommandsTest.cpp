// The control-unit keyboard through the program's start-up: its driver found at start-up, a key
// taken by the 20 ms poll and its command run on the main window (F1 assigned "Day / dusk /
// night"), which counts as operator activity.

#include <gtest/gtest.h>

#include <QComboBox>

#include <cstdint>
#include <utility>

#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {
namespace {

uint32_t g_pendingKey = 0;

int32_t KeyboardStatus() { return 4 | (g_pendingKey != 0 ? 0x200 : 0); }
int32_t KeyboardKey() { return int32_t(std::exchange(g_pendingKey, 0u)); }

class TForm1KeyCommandsTest : public test::StartedWindowTest {};

TEST_F(TForm1KeyCommandsTest, AKeyOfTheControlKeyboardRunsItsCommand)
{
    loader.libraries["qeld.dll"] = {{"_TKKBGetStat", reinterpret_cast<void*>(KeyboardStatus)},
                                    {"_TKKBGetKB", reinterpret_cast<void*>(KeyboardKey)}};
    TForm1 form;
    StartShown(form, true);
    ASSERT_TRUE(core::Keyboard1Present);
    core::SettingsBlock.F1_sel = 18;  // "Day / dusk / night"
    const int before = form.Daylight->currentIndex();
    sentences::OperatorActivityCounter = -1;  // the station idle
    g_pendingKey = 0x4;  // the F1 key of the keyboard
    form.iThreadTimers1Timer1(nullptr);
    EXPECT_EQ(g_pendingKey, 0u) << "the key was taken";
    EXPECT_EQ(sentences::OperatorActivityCounter, 0) << "a key of the control unit is operator activity";
    EXPECT_EQ(form.Daylight->currentIndex(), (before + 1) % 3);
    EXPECT_EQ(form.Daylight2->currentIndex(), form.Daylight->currentIndex());
    // A key no table names is taken and does nothing.
    g_pendingKey = 0x2;
    form.iThreadTimers1Timer1(nullptr);
    EXPECT_EQ(g_pendingKey, 0u);
    EXPECT_EQ(form.Daylight->currentIndex(), (before + 1) % 3);
    core::DriverEntries.Clear();
}

}  // namespace
}  // namespace korvan::mainwindow
