/*
 * Takes the main program from the check for another copy to the end of its last window. WinMain
 * returns early when a running copy or Setup is found on the bus; otherwise it puts up the hidden
 * application window and calls RunProgram, which does the start-up and runs the message loop. An
 * exception that leaves RunProgram goes to HandleEscapedError, the function main.cpp also gives to
 * the guarded application. The window list belongs to WinMain, so the windows are still taken down
 * in order when the message loop ends with an error.
 */
#include "apps/kestrava/KestravaEntry.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "apps/kestrava/WindowTable.h"
#include "core/CoreNeeds.h"
#include "core/frame/WinXPLook.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/ProgramForSettings.h"
#include "core/settings/SettingsRecovery.h"
#include "core/startup/InitApplication.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/Paths.h"
#include "platform/win/RuntimeFolder.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Trace.h"

namespace korvan::kestrava {

namespace {

constexpr const char* kWhere = "WinMain";
constexpr std::chrono::milliseconds kHintHidePause{8000};  // a hint stays up for eight seconds

// The test aid: ends the loop the given time after start-up has finished.
void ArmExitAfterStartup()
{
    const char* value = std::getenv(kExitAfterStartupVariable);
    if (value == nullptr || *value == '\0') return;
    // Text that does not begin with a number gives 0, and the loop then ends right after start-up.
    const int delayMs = std::atoi(value);
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, watch, [watch, delayMs] {
        // Looks every 50 ms, so with "500" the end comes about 500 to 550 ms after start-up has
        // finished.
        if (!core::StartupComplete && !core::StartupAborted) return;
        watch->stop();
        // The application is the context here, not the watch, so the pending quit survives the
        // deletion of the watch. That deletion is deferred because this code runs inside the
        // watch's own signal.
        QTimer::singleShot(delayMs, QCoreApplication::instance(), &QCoreApplication::quit);
        watch->deleteLater();
    });
    watch->start(50);
}

void ReadWin95Look()
{
    // Must run before CreateWindows, so that the setting and the look agree by the time the first
    // window is built.
    const bool on = core::ReadWin95LookEnabled(win::ProgramFolder(), core::IniGlobals.Win95LookEnabled);
    core::IniGlobals.Win95LookEnabled = on;
    core::SetWin95LookEnabled(on);
}

// Steps of the entry that run inside its error handler.
void RunProgram(const QStringList& arguments, std::vector<std::unique_ptr<QWidget>>& windows)
{
    vcl::SetHintHidePause(kHintHidePause);
    if (!SplashSuppressed(arguments)) core::ShowSplash();
    QCoreApplication::setApplicationName(kApplicationTitle);
    ReadWin95Look();

    core::SetSplashStatus("Create UI forms");
    windows = CreateWindows(ProgramWindows());
    // Reached only when every factory has returned; if one throws, the flag stays as it was.
    core::WindowsCreated = true;
    core::SetSplashStatus("Run application");

    if (!windows.empty()) windows.front()->show();
    ArmExitAfterStartup();
    // A quit asked for before exec() has no effect in Qt, so a termination request that came
    // during start-up is checked here; otherwise the loop would start and wait.
    if (!win::TerminationRequested()) QCoreApplication::exec();
}

}  // namespace

bool SplashSuppressed(const QStringList& arguments)
{
    // The joining space counts: "/NO" and "SPLASH" give "/NO SPLASH", which does not match, while
    // "x/nosplashy" does.
    return arguments.join(' ').toUpper().contains("/NOSPLASH");
}

bool HandleEscapedError(std::string_view what)
{
    win::LogError(kWhere, std::string("error escaped an event handler: ") + std::string(what));
    const core::ProgramForSettings* settings = core::SettingsFor(kWhere);
    if (settings && core::HandleErrorWhileApplyingSettings(win::ProgramFolder(), *settings)) return true;
    vcl::ShowMessageBox(std::string(what), kApplicationTitle, vcl::MB_OK | vcl::MB_ICONERROR);
    return false;
}

int WinMain(const QStringList& arguments)
{
    using win::FindWindow;
    mainwindow::ConnectForProgramEntry();
    // Both searches come before this program's own application window exists, or it would find
    // itself. The handle carries the process number above its low eight bits: 0x4D201 >> 8 is
    // 0x4D2, process 1234.
    if (const win::HWND running = FindWindow(kApplicationClass, kApplicationTitle); running != 0) {
        // Another copy of this user runs: this one ends, and says so where it was started.
        std::fprintf(stderr, "Kestrava: another instance runs (process %lld, on the bus %s); this one ends.\n",
                     static_cast<long long>(running >> 8), win::RuntimeFolder().string().c_str());
        return 0;
    }
    if (FindWindow(kApplicationClass, kSetupTitle) != 0) {
        vcl::ShowMessageBox("Stop Setup and try again!", "Error !",
                            vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
        return 0;
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    {
        // The application window, hidden; other programs find the main program by it.
        win::BusWindow application(kApplicationClass, kApplicationTitle,
                                   [](const win::WindowMessage&) -> win::LRESULT { return 0; }, false);
        core::ApplicationWindow = application.Handle();
        try {
            RunProgram(arguments, windows);
        } catch (const std::exception& e) {
            // The result is not needed here: the loop has already been left, and the windows are
            // taken down either way.
            HandleEscapedError(e.what());
        }
        // Windows go in reverse order of creation, the main window last.
        while (!windows.empty()) windows.pop_back();
        core::ApplicationWindow = 0;
    }
    core::DestroySplash();
    return 0;
}

}  // namespace korvan::kestrava
