// Portavo, the sentence server: sentences from up to 24 serial ports, filtered per port, served
// on the TCP or UDP ports 2001 to 2004. One copy runs at a time.

#include <QApplication>
#include <QTimer>

#include <filesystem>

#include "apps/portavo/PortavoWindow.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Portavo\n"
    "The sentence server: sentences from up to 24 serial ports, filtered per port, served on the TCP or\n"
    "UDP ports 2001 to 2004, with its settings record in the current folder. It takes no arguments; one\n"
    "copy runs at a time.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan;
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    if (win::FindWindow(std::nullopt, portavo::kApplicationTitle) != 0) return 0;  // another copy runs
    QApplication::setApplicationName(portavo::kApplicationTitle);
    try {
        // Closing the application window ends the program as closing the main window does.
        const win::BusWindow application("TApplication", portavo::kApplicationTitle,
                                         [](const win::WindowMessage& m) {
                                             if (m.msg == win::WM_CLOSE) QApplication::quit();
                                             return win::LRESULT{0};
                                         },
                                         false);
        portavo::TermiosPortOpener opener;
        // The settings record lies in the current folder, the main settings file in the
        // program folder.
        portavo::TForm1 form(std::filesystem::current_path() / portavo::kSettingsFileName, win::ProgramFolder(), opener,
                                portavo::kFirstIpPortNumber);
        form.showMinimized();
        form.Timer1->start();
        return app.exec();
    } catch (const std::exception& e) {
        win::LogError("Portavo", e.what());
        vcl::ShowMessageBox(e.what(), portavo::kApplicationTitle, vcl::MB_OK | vcl::MB_ICONERROR);
        return 0;
    }
}
