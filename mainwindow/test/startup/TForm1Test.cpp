#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QWindow>

#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/ProgramEntry.h"
#include "platform/vcl/Panel.h"

#include "core/CoreNeeds.h"
#include "core/startup/InitApplication.h"
#include "core/startup/Splash.h"
#include "core/startup/test/StartupFixture.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Bus.h"

namespace korvan::mainwindow {
namespace {

using core::test::StartupTest;

int32_t KeypadReady() { return 2; }
int32_t KeyboardPresent() { return 4; }
int32_t KeyboardAbsent() { return 0; }

class TForm1Test : public StartupTest {
protected:
    TForm1Test() { test::EnterAsTheProgram(); }  // as the program entry does before the main window is made
    // The main window's first tick runs the start-up with the test's start-up side in place of
    // the program's.
    void UseTestStartup() { core::Connect(static_cast<core::ProgramForStartup*>(&startup)); }
    ~TForm1Test() override { core::Connect(static_cast<core::ProgramForStartup*>(nullptr)); }
};

TEST_F(TForm1Test, FoundOnTheBusByClassAndCaption)
{
    TForm1 form;
    EXPECT_EQ(Form1, &form);
    EXPECT_EQ(form.windowTitle(), "Brisline KORVAN");
    EXPECT_NE(win::FindWindow("TForm1", "Brisline KORVAN"), 0u);
}

TEST_F(TForm1Test, ShowSwitchesOnOnlyTheOneSecondTimer)
{
    TForm1 form;
    form.show();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(form.iTimers1->Enabled(n), n == 3) << n;
    EXPECT_EQ(form.iTimers1->Interval(3), 1000);
}

// A window manager keeps a window over the one it is transient for: the splash, made before
// the main window, becomes the main window's once that is up, and stays shown, its showing
// (the version detection) not run again.
TEST_F(TForm1Test, TheSplashStandsOverTheMainWindowFromItsShowing)
{
    ASSERT_NE(core::frmSplash, nullptr);
    core::frmSplash->txVer->setText("shown once");
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    ASSERT_NE(core::frmSplash->windowHandle(), nullptr);
    EXPECT_EQ(core::frmSplash->windowHandle()->transientParent(), form.windowHandle());
    EXPECT_TRUE(core::frmSplash->isVisible());
    EXPECT_EQ(core::frmSplash->txVer->text(), "shown once");
}

TEST_F(TForm1Test, FirstTickRunsStartUpAndTheSettingsStage)
{
    TForm1 form;
    UseTestStartup();

    form.iTimers1Timer3(nullptr);  // windows not all made yet: nothing
    EXPECT_FALSE(core::InitialisationDone);

    core::WindowsCreated = true;
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(core::InitialisationDone);
    EXPECT_TRUE(core::StartupComplete);
    EXPECT_TRUE(core::WindowsCreated);  // the other handlers run again
    EXPECT_EQ(core::SettingsStatus, -1);
    EXPECT_EQ(core::frmSplash->txInfo->text(), "All Created");
    EXPECT_TRUE(core::frmSplash->isVisible());
    for (int n : {1, 2, 4, 5}) EXPECT_TRUE(form.iTimers1->Enabled(n)) << n;  // the main loop's timers
    EXPECT_TRUE(std::filesystem::is_directory(home() / "Data_A"));
    // The window is laid out for the screen the start-up found; the tool bar's buttons share its
    // length less the pairs the start-up hid.
    EXPECT_EQ(form.size(), QSize(core::ScreenWidth, core::ScreenHeight));
    EXPECT_EQ(form.MainPanel->x() + form.MainPanel->width(), core::ScreenWidth);
    EXPECT_EQ(form.ToolBar1->ButtonWidth(), (core::ScreenWidth - 202) / form.ToolButtonCount);

    // The second tick maximises the window and closes the splash window.
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(core::frmSplash->txInfo->text(), "Maximize");
    EXPECT_FALSE(core::frmSplash->isVisible());
}

TEST_F(TForm1Test, EndingProgramStopsTheFirstTick)
{
    TForm1 form;
    UseTestStartup();
    core::WindowsCreated = true;
    startup.initializeChartLoading = [] { core::StartupAborted = true; };
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(form.ManagersCreated);
    EXPECT_FALSE(core::StartupComplete);
}

TEST_F(TForm1Test, SettingsStageNarrowsKeypadAndKeyboardsByTheirDrivers)
{
    const struct {
        const char* what;
        int keypadPort;  // slot 28's port
        bool keypad, keyboard1, keyboard2;
    } cases[] = {
        {"keypad port configured", 2, true, true, false},
        {"no keypad port", 0, false, true, false},
    };
    for (const auto& c : cases) {
        Reset();
        core::KeypadPresent = core::Keyboard1Present = core::Keyboard2Present = true;
        core::DriverEntries.Clear();
        core::DriverEntries.Set("_QELDGetStat", reinterpret_cast<void*>(KeypadReady));
        core::DriverEntries.Set("_TKKBGetStat", reinterpret_cast<void*>(KeyboardPresent));
        core::DriverEntries.Set("_TKKB2GetStat", reinterpret_cast<void*>(KeyboardAbsent));
        core::SettingsBlock.sensor_port[27] = static_cast<uint8_t>(c.keypadPort);
        TForm1 form;
        form.LoadInitialSettings();
        EXPECT_EQ(core::KeypadPresent, c.keypad) << c.what;
        EXPECT_EQ(core::Keyboard1Present, c.keyboard1) << c.what;
        EXPECT_EQ(core::Keyboard2Present, c.keyboard2) << c.what;
    }
}

}  // namespace
}  // namespace korvan::mainwindow
