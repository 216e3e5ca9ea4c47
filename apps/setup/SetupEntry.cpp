#include "apps/setup/SetupEntry.h"

#include <QApplication>
#include <QScreen>

#include <exception>

#include "apps/setup/SetupMessages.h"
#include "apps/setup/SetupProgram.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace {

bool Running(const char* title) { return win::FindWindow(kApplicationClass, title) != 0; }

}  // namespace

bool ShowEscapedError(std::string_view what)
{
    win::LogError("Setup", "error escaped an event handler: " + std::string(what));
    vcl::ShowMessageBox(std::string(what), kSetupTitle, vcl::MB_OK | vcl::MB_ICONERROR);
    return false;
}

std::optional<StartRefusal> CheckStart(double primaryScreenLogicalDpi)
{
    if (primaryScreenLogicalDpi != 96.0) return StartRefusal{"Set Windows text size to 96 dpi!", "Wrong resolution!"};
    // A Setup that is starting or running: two would open the same ports and write the same
    // settings files.
    if (Running(kSetupStartingTitle) || Running(kSetupTitle)) return StartRefusal{};
    if (Running(kMainProgramTitle)) return StartRefusal{"Stop KORVAN and try again!", "Error !"};
    if (Running(kOtherEditionTitle)) return StartRefusal{"Stop Brisline ECS and try again!", "Error !"};
    return std::nullopt;
}

int WinMain(const SetupServices& services)
{
    // The system's text size: the window system's dots per inch, which Qt splits into a
    // logical resolution and a device pixel ratio.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() * screen->devicePixelRatio() : 0.0;
    if (const auto refusal = CheckStart(dpi)) {
        if (!refusal->text.empty()) ShowSetupWarning(refusal->text, refusal->caption);
        return 0;
    }
    QApplication::setApplicationName(kSetupTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    win::QuitOnTerminationSignals();
    // Other programs find the running Setup by this window.
    win::BusWindow application(kApplicationClass, kSetupTitle, [](const win::WindowMessage&) -> win::LRESULT { return 0; },
                               false);
    try {
        SetupProgram program(services);
        program.Start();
        if (!win::TerminationRequested()) QApplication::exec();
        // Ended by a signal: the main window's close still saves and releases.
        program.Form1->close();
    } catch (const std::exception& e) {
        ShowEscapedError(e.what());
    }
    return 0;
}

}  // namespace korvan::setup
