#pragma once
// Tests of the main window through its real start-up: the main window fixture, the program's
// entry with its splash (unless the test names Splash::Suppressed), the test's start-up side (no driver library, no host lookup), and
// the first one-second tick.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "core/CoreNeeds.h"
#include "core/settings/SettingsBlockFile.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/ProgramEntry.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::mainwindow::test {

class StartedWindowTest : public MainWindowTest {
protected:
    explicit StartedWindowTest(Splash splash = Splash::Shown)
    {
        EnterAsTheProgram(splash);
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
    }
    ~StartedWindowTest() override { core::Connect(static_cast<core::ProgramForStartup*>(nullptr)); }

    // The first tick: InitApplication, the managers, the settings stage.
    void FirstTick(TForm1& form)
    {
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form.iTimers1Timer3(nullptr);
        EXPECT_TRUE(core::StartupComplete);
    }

    // The window shown at 1280 x 1024 on a fresh main loop, started by its first tick; with
    // `released`, one more second releases the views for drawing.
    void StartShown(TForm1& form, bool released)
    {
        form.resize(1280, 1024);
        form.show();
        FirstTick(form);
        if (released) form.iTimers1Timer3(nullptr);
    }

    // A window started with RMC on network channel 1 as position and course 1.
    void StartWithRmcPosition(std::unique_ptr<TForm1>& form)
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        PositionFromRmcOnChannelOne(block);
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }

    // A left click on a shown button, as the operator gives it.
    static void PressShown(QToolButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Serves events until `done` holds, at most `timeoutMs`.
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
};

}  // namespace korvan::mainwindow::test
