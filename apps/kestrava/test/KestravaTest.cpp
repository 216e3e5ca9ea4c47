#include "apps/kestrava/KestravaEntry.h"
#include "apps/kestrava/WindowTable.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThreadPool>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/frame/WinXPLook.h"
#include "core/startup/StartupState.h"
#include "core/startup/Splash.h"
#include "viewinggroups/ComponentVersions.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/BusDirectory.h"
#include "platform/win/RuntimeFolder.h"
#include "tests/NetworkNamespace.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::kestrava {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(Kestrava, NoSplashSwitchInAnyCaseAnywhere)
{
    const struct {
        QStringList arguments;
        bool suppressed;
    } cases[] = {
        {{"/NOSPLASH"}, true},
        {{"/nosplash"}, true},
        {{"/NoSplash"}, true},
        {{"first", "x/nosplashy"}, true},  // any argument that contains the letters
        {{}, false},
        {{"/NO", "SPLASH"}, false},
        {{"-nosplash"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplashSuppressed(c.arguments), c.suppressed) << c.arguments.join(' ').toStdString();
}

TEST(Kestrava, WindowTableHasTheFixedOrder)
{
    const auto& table = ProgramWindows();
    ASSERT_EQ(table.size(), 63u);
    EXPECT_STREQ(table.front().name, "TForm1");
    EXPECT_TRUE(table.front().create);
    EXPECT_STREQ(table[15].name, "TSetupPort");
    EXPECT_STREQ(table.back().name, "TAisObjectSelDlg");
    std::set<std::string> names;
    for (const WindowEntry& e : table) names.insert(e.name);
    EXPECT_EQ(names.size(), table.size());
}

TEST(Kestrava, WindowsAreCreatedInTableOrderSkippingThoseNotBuilt)
{
    std::vector<std::string> made;
    auto window = [&made](const char* name) {
        return [&made, name] {
            made.push_back(name);
            auto w = std::make_unique<QWidget>();
            w->setObjectName(name);
            return w;
        };
    };
    const std::vector<WindowEntry> table = {
        {"TFirst", window("TFirst")}, {"TMissing", {}}, {"TSecond", window("TSecond")}, {"TLast", window("TLast")}};
    const auto windows = CreateWindows(table);
    EXPECT_EQ(made, (std::vector<std::string>{"TFirst", "TSecond", "TLast"}));
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows.front()->objectName(), "TFirst");
}

TEST(Kestrava, SecondCopyOrRunningSetupEndsAtOnce)
{
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    auto noReply = [](const win::WindowMessage&) -> win::LRESULT { return 0; };
    {
        win::BusWindow setup("TApplication", "KORVAN Setup", noReply, false);
        EXPECT_EQ(WinMain({}), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Stop Setup and try again!");
        EXPECT_EQ(boxes.Calls()[0].caption, "Error !");
        EXPECT_EQ(boxes.Calls()[0].flags, vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
    }
    boxes.Clear();
    {
        win::BusWindow running("TApplication", "KORVAN", noReply, false);
        EXPECT_EQ(WinMain({}), 0);
        EXPECT_TRUE(boxes.Calls().empty());  // silently
    }
    EXPECT_FALSE(core::WindowsCreated);
}

TEST(Kestrava, ErrorWhileApplyingSettingsKeepsTheBlockAsideForDefaults)
{
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    home.write(core::kSettingsBlockFileName, std::string(core::kSettingsBlockFileSize, '\1'));
    mainwindow::ConnectForProgramEntry();

    core::SettingsStatus = -1;
    EXPECT_FALSE(HandleEscapedError("index out of range"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "index out of range");
    EXPECT_TRUE(fs::exists(home / core::kSettingsBlockFileName));

    boxes.Clear();
    core::SettingsStatus = 99;
    EXPECT_TRUE(HandleEscapedError("index out of range"));
    core::SettingsStatus = -1;
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Loading defaut. RESTART KORVAN !");
    EXPECT_EQ(boxes.Calls()[0].caption, "Corrupted setup parameters");
    EXPECT_FALSE(fs::exists(home / core::kSettingsBlockFileName));
    EXPECT_EQ(korvan::test::readFile(home / "dta4.res.bad").size(), core::kSettingsBlockFileSize);
}

TEST(Kestrava, RunsInProcessWithTheLookReadBeforeAnyWindow)
{
    // A first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("Kestrava.RunsInProcessWithTheLookReadBeforeAnyWindow")) return;
    korvan::test::TempProgramFolder home;
    home.write("Brisline.ini", "[Options]\nwin95_look_enabled=1\n");
    ::setenv(kExitAfterStartupVariable, "10", 1);
    const bool lookBefore = core::Win95LookEnabled();

    EXPECT_EQ(WinMain({"/nosplash"}), 0);

    ::unsetenv(kExitAfterStartupVariable);
    EXPECT_TRUE(core::Win95LookEnabled());
    EXPECT_TRUE(core::IniGlobals.Win95LookEnabled);
    EXPECT_TRUE(core::WindowsCreated);
    EXPECT_TRUE(core::StartupComplete);
    EXPECT_EQ(core::frmSplash, nullptr);
    EXPECT_EQ(mainwindow::Form1, nullptr);  // the windows are gone again
    EXPECT_TRUE(fs::is_directory(home / "Replay"));
    EXPECT_EQ(vcl::HintHidePause(), 8000ms) << "a hint stays up for eight seconds in every window";

    vcl::SetHintHidePause(0ms);
    core::SetWin95LookEnabled(lookBefore);
    core::IniGlobals = core::MainIniGlobals{};
    core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
}

// The threads of the process but those of Qt's thread pools: a pool keeps the threads of its
// own work (picture conversions, host lookups) idle for half a minute after it, and they are
// Qt's, not threads a run started. The global pool is drained first; Qt's internal pools cannot
// be, so pooled threads are not counted.
size_t ThreadCount()
{
    QThreadPool::globalInstance()->waitForDone();
    size_t threads = 0;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "Thread (pooled)") ++threads;
    }
    return threads;
}

// A joined thread leaves /proc/self/task a moment after its join has returned (the kernel lets
// the joiner go before it has released the thread), longer on a busy machine: the count is read
// again until it is `most` or less, or holds still for a while.
size_t SettledThreadCount(size_t most = 0)
{
    using namespace std::chrono;
    size_t count = ThreadCount();
    auto still = steady_clock::now();
    for (const auto until = steady_clock::now() + seconds(5); steady_clock::now() < until;) {
        if (most != 0 && count <= most) break;
        std::this_thread::sleep_for(milliseconds(10));
        const size_t again = ThreadCount();
        if (again != count) {
            count = again;
            still = steady_clock::now();
        } else if (most == 0 && steady_clock::now() - still > milliseconds(200)) {
            break;
        }
    }
    return count;
}

TEST(Kestrava, EveryThreadARunStartsIsJoinedAtItsEnd)
{
    // A first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("Kestrava.EveryThreadARunStartsIsJoinedAtItsEnd")) return;
    // The first run leaves the threads that live as long as the process (the bus's); a second
    // run through start-up, the chart views, the output threads and the exit leaves no more.
    for (int run = 0; run < 2; ++run) {
        korvan::test::TempProgramFolder home;
        ::setenv(kExitAfterStartupVariable, "1200", 1);  // through the maximise stage
        const size_t before = SettledThreadCount();
        EXPECT_EQ(WinMain({"/nosplash"}), 0);
        ::unsetenv(kExitAfterStartupVariable);
        EXPECT_TRUE(core::StartupComplete);
        if (run == 1) {
            EXPECT_EQ(SettledThreadCount(before), before);
        }
        core::IniGlobals = core::MainIniGlobals{};
        core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
    }
}

TEST(Kestrava, TheSplashFindsTheInstalledChartEngine)
{
    // A first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("Kestrava.TheSplashFindsTheInstalledChartEngine")) return;
    korvan::test::TempProgramFolder home;
    ::setenv(kExitAfterStartupVariable, "10", 1);
    viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;

    EXPECT_EQ(WinMain({}), 0);

    ::unsetenv(kExitAfterStartupVariable);
    EXPECT_EQ(viewinggroups::CMapEngineVersion, 510);
    EXPECT_EQ(viewinggroups::CMapEngineVersionText, "5.10");
    viewinggroups::CMapEngineVersion = viewinggroups::kEngineVersionUnknown;
    core::IniGlobals = core::MainIniGlobals{};
    core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
}

// The real program, twice.
class KestravaProcess : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> Start(const QStringList& arguments, const char* exitAfterStartupMs = "500")
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
        env.insert("KORVAN_EXIT_AFTER_STARTUP_MS", exitAfterStartupMs);
        env.insert("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM"));  // offscreen, 1280 x 1024
        env.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));  // the test's private bus
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(KESTRAVA_PROGRAM, arguments);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    static bool WaitForWindow(const char* className, const char* title)
    {
        for (int i = 0; i < 300; ++i) {
            if (win::FindWindow(className, title) != 0) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    korvan::test::TempProgramFolder home;
};

TEST_F(KestravaProcess, StartsInAnEmptyFolderOnceAndEndsByItself)
{
    // A first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("KestravaProcess.StartsInAnEmptyFolderOnceAndEndsByItself")) return;
    auto first = Start({"/NOSPLASH"});
    ASSERT_TRUE(WaitForWindow("TApplication", "KORVAN"));
    EXPECT_TRUE(WaitForWindow("TForm1", "Brisline KORVAN"));

    auto second = Start({"/NOSPLASH"});
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(first->state() == QProcess::Running);  // the second copy left the first alone

    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    for (const char* folder : {"Log", "Temp", "Data", "Info", "Screens", "Replay", "Data_A"})
        EXPECT_TRUE(fs::is_directory(home / folder)) << folder;
    // The ship was never configured: its default settings are not written back.
    EXPECT_FALSE(fs::exists(home / core::kSettingsBlockFileName));
    EXPECT_EQ(win::FindWindow("TApplication", "KORVAN"), 0u);
}

TEST_F(KestravaProcess, TerminationSignalsEndThroughTheOwnExitLeavingNoSocket)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        auto p = Start({"/NOSPLASH"}, "600000");
        ASSERT_TRUE(WaitForWindow("TForm1", "Brisline KORVAN"));
        const fs::path socket = win::BusDirectory(win::RuntimeFolder()).SocketPath(static_cast<pid_t>(p->processId()));
        EXPECT_TRUE(fs::exists(socket));
        ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), signal), 0);
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_FALSE(fs::exists(socket));
        EXPECT_EQ(win::FindWindow("TApplication", "KORVAN"), 0u);
    }
}

TEST_F(KestravaProcess, StartsWithTheSplashWindowToo)
{
    // A first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("KestravaProcess.StartsWithTheSplashWindowToo")) return;
    auto p = Start({});
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(fs::is_directory(home / "Data_A"));
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, KestravaPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(KESTRAVA_PROGRAM, "Kestrava"); }

}  // namespace
}  // namespace korvan::kestrava
