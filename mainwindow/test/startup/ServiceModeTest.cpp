/*
 * Builds the main window over marker files written into the test's home folder and checks the
 * modes it takes from them. A test writes its files and global settings first, since the window's
 * constructor already reads them, and makes later changes visible by sending a device change.
 * Service mode in turn decides whether the watchdog from the Run key is started. The last test
 * needs no window and checks the splitting of that key's command line alone.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/settings/IniGlobals.h"
#include "mainwindow/startup/ServiceMarkers.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "platform/win/BusMessages.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

// The constructor names the drives before a test body can make a TForm1, so the first marker
// search already finds e and g.
class ServiceModeTest : public test::MainWindowTest {
protected:
    // Two removable drives the marker search looks at.
    ServiceModeTest() { home().write("Platform.ini", "[Folders]\nServiceDriveRoots=e;g\n"); }

    // A watchdog program that writes its arguments into "watchdog.args", entered in the Run key.
    std::filesystem::path InstallWatchdog()
    {
        // The script stands in bin and writes one folder up, which is the path returned below. The
        // space in its name makes the quotes in the Run value necessary.
        const std::filesystem::path program = home().write("bin/vimo start.sh", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/../watchdog.args\"\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        win::HKEY key = 0;
        // EXPECT, because googletest's ASSERT macros return without a value and so cannot stand in
        // a function that returns a path.
        EXPECT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                                      win::KEY_ALL_ACCESS, &key, nullptr),
                  win::ERROR_SUCCESS);
        win::RegSetValueEx(key, "VIMOStart7", win::RegValue::String("\"" + program.string() + "\" /s /silent"));
        win::RegCloseKey(key);
        return home() / "watchdog.args";
    }

    // The switch is complete when Dispatch returns: callers check the form at once, without
    // running the event loop.
    static void DeviceChange(TForm1& form)
    {
        EXPECT_EQ(form.Dispatch(win::WindowMessage{.msg = win::WM_DEVICECHANGE, .wParam = 0x8004}), 1);
    }
};

TEST_F(ServiceModeTest, MarkersOnTheDrivesSwitchTheModeAsTheyComeAndGo)
{
    home().write("e/sorna.xxx", "");
    home().write("g/sorna.yyy", "");
    TForm1 form;
    EXPECT_TRUE(form.ServiceMode);
    EXPECT_TRUE(form.ServiceModePanel->isVisibleTo(&form));
    EXPECT_EQ(form.ServiceModePanel->Caption(), "Testingmode");

    // The testing marker alone is no service mode, and testing mode ends with service mode;
    // each switch is logged.
    std::filesystem::remove(home() / "e/sorna.xxx");
    // Capturing starts after the window is made, so lines logged during its construction cannot
    // satisfy the checks.
    testing::internal::CaptureStderr();
    DeviceChange(form);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(form.ServiceMode);
    EXPECT_FALSE(form.TestingMode);
    EXPECT_FALSE(form.ServiceModePanel->isVisibleTo(&form));
    EXPECT_NE(log.find("service mode off"), std::string::npos) << log;
    EXPECT_NE(log.find("testing mode off"), std::string::npos) << log;

    home().write("e/sorna.xxx", "");
    // With sorna.yyy gone, sorna.xxx alone gives plain service mode. Testing mode was off already,
    // so it must log nothing.
    std::filesystem::remove(home() / "g/sorna.yyy");
    testing::internal::CaptureStderr();
    DeviceChange(form);
    log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form.ServiceMode);
    EXPECT_EQ(form.ServiceModePanel->Caption(), "Servicemode");
    EXPECT_NE(log.find("service mode on: "), std::string::npos) << log;
    EXPECT_NE(log.find("e/sorna.xxx"), std::string::npos) << log;
    EXPECT_EQ(log.find("testing mode"), std::string::npos) << log;

    // No switch, no line.
    testing::internal::CaptureStderr();
    DeviceChange(form);
    // "mode o" is the common start of "mode on" and "mode off", so one search rules out both
    // switches for both modes.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("mode o"), std::string::npos);
}

TEST_F(ServiceModeTest, ThePanelStandsAtTheFootOfTheChartBesideTheSidePanel)
{
    home().write("e/sorna.xxx", "");
    TForm1 form;
    form.resize(1280, 1024);
    form.show();
    form.iTimers1->SetEnabled(1, true);  // the layout works once the main loop runs
    DeviceChange(form);
    // Off again before events are processed, so that the timer cannot tick there.
    form.iTimers1->SetEnabled(1, false);
    QApplication::processEvents();
    const QRect panel = form.ServiceModePanel->geometry();
    // QRect's right and bottom are the last pixels inside, hence the + 1: a panel ending at the
    // window's foot has bottom 1023.
    EXPECT_EQ(panel.right() + 1, form.MainPanel->x());
    EXPECT_EQ(panel.bottom() + 1, 1024);
    const QImage shot = form.grab().toImage();
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    // The first sample lies near the panel's lower edge, away from the caption's middle: with a
    // height of 20 it is row 17 of 0 to 19.
    shot.save(QString::fromStdString((review / "TForm1-servicemode.png").string()));
    // The panel is drawn over the chart, in a face of its own.
    EXPECT_NE(shot.pixelColor(panel.center() + QPoint(0, panel.height() / 2 - 2)), shot.pixelColor(panel.left() - 20, panel.center().y()));
}

TEST_F(ServiceModeTest, OutsideServiceModeTheWatchdogIsStartedFromTheRunKey)
{
    const std::filesystem::path args = InstallWatchdog();
    core::IniGlobals.monitor_alarm = true;
    TForm1 form;
    EXPECT_FALSE(form.ServiceMode);
    EXPECT_TRUE(form.WatchdogStarted);
    // The watchdog is a process of its own, so its file is awaited for up to 100 times 20 ms, two
    // seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The shell creates the file before echo fills it; existence alone could still mean an empty
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(korvan::test::readFile(args), "/x /xilent\n");
}

TEST_F(ServiceModeTest, NoWatchdogWithoutTheWishOrInServiceMode)
{
    const std::filesystem::path args = InstallWatchdog();
    core::IniGlobals.monitor_alarm = false;
    {
        TForm1 form;
        EXPECT_FALSE(form.WatchdogStarted);
    }
    core::IniGlobals.monitor_alarm = true;
    // Written only now, so the first window tests the missing wish alone and this one service mode
    // alone.
    home().write("e/sorna.xxx", "");
    {
        TForm1 form;
        EXPECT_FALSE(form.WatchdogStarted);
    }
    // Gives a wrongly started script time to leave its file, which would betray either window.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(args));
}

TEST_F(ServiceModeTest, ReplicationFollowsItsMarkerUnlessThisIsAThirdUnit)
{
    home().write("SetRtReplicateActive.txt", "");
    TForm1 form;
    EXPECT_TRUE(form.ReplicationActive);
    // The marker stays in place, so only the unit setting can turn replication off at the next
    // device change.
    core::IniGlobals.unit_3 = true;
    DeviceChange(form);
    EXPECT_FALSE(form.ReplicationActive);
}

TEST(WatchdogArgumentsTest, SplitsLikeACommandLineAndTurnsStartIntoSilentStart)
{
    // The program's own path is left alone, as "/srv" shows, while each "/s" in the arguments
    // becomes "/x", even inside a longer word: "/s/s" gives "/x/x".
    const struct {
        const char* command;
        std::vector<std::string> words;
    } cases[] = {
        {"/srv/vimo/Vimostart /s", {"/srv/vimo/Vimostart", "/x"}},
        {"\"/opt/vimo start/run\" /s/s -q", {"/opt/vimo start/run", "/x/x", "-q"}},
        {"  run   /S  ", {"run", "/S"}},  // the replacement keeps to the letter's case
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WatchdogArguments(c.command), c.words) << c.command;
}

}  // namespace
}  // namespace korvan::mainwindow
