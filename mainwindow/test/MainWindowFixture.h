#pragma once
// Main window tests: the start-up fixture with a 1280 x 1024 screen, the horizontal tool bar
// and no sensor supervised (nor the INS's integrity: an earlier test's countdowns would run out
// in this one's start-up); the screen and the table are put back afterwards.

#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "sentences/ins/InsSentences.h"

namespace korvan::mainwindow::test {

class MainWindowTest : public core::test::StartupTest {
protected:
    MainWindowTest()
    {
        Screen(1280, 1024, false);
        core::SensorTimeouts.fill(-1);
        sentences::ResetInsIntegrity();
    }
    ~MainWindowTest() override
    {
        Screen(0, 0, false);
        core::SensorTimeouts.fill(-1);
        sentences::ResetInsIntegrity();
    }
    static void Screen(int width, int height, bool verticalToolBar)
    {
        core::ScreenWidth = width;
        core::ScreenHeight = height;
        core::IniGlobals.SecondToolBarActive = verticalToolBar;
    }
};

}  // namespace korvan::mainwindow::test
