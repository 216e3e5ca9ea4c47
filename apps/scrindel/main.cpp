// Scrindel, the screen sender: screenshots of the chart display and the charts-in-use text to
// the voyage data recorder as IEC 61162-450 binary file transfers.

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <memory>

#include "apps/scrindel/QtScreen.h"
#include "apps/scrindel/SenderNetConfigHost.h"
#include "apps/scrindel/TConfigWin.h"
#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TMainWin.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/ProgramUsage.h"

namespace {

// The end of the session reaches the program as SIGTERM; the handler only wakes the main loop.
int g_sessionEndPipe[2] = {-1, -1};
// write() is one of the few calls a signal handler may make, so nothing here may allocate, log or
// touch Qt. The window work happens later, when the main loop sees the other end of the pair
// become readable. The byte's value carries no meaning, and a handler has nowhere to report a
// failed write.
void OnSessionEnd(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_sessionEndPipe[1], &byte, 1);
}

constexpr const char* kUsage =
    "Usage: Scrindel\n"
    "Sends screenshots of the chart display and the charts-in-use text to the voyage data recorder as\n"
    "IEC 61162-450 binary file transfers, by its settings file Scrindel.ini in the program folder (the\n"
    "folder of the program, or $KORVAN_HOME when set). It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan::scrindel;
    // Answered before QApplication exists, so the usage can be printed where there is no display.
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    // Otherwise closing the last visible window would end exec(), and the sending with it.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        // LogViewWin, ConfigWin and netHost are built on MainWin, so it is declared first and, by
        // reverse destruction, goes last. Connect() has to wait until everything it is given
        // exists.
        TMainWin MainWin;
        TLogViewWin LogViewWin(MainWin);
        TConfigWin ConfigWin(MainWin);
        SenderNetConfigHost netHost(MainWin);
        korvan::netconfig::TNetConfigWin NetConfigWin(netHost);
        NetConfigForSender networkSettings(NetConfigWin);
        QtScreen screen;
        MainWin.Connect({LogViewWin, ConfigWin, NetConfigWin, screen, networkSettings});
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &MainWin,
                         [&MainWin](QSessionManager&) { MainWin.EndSession(); });
        std::unique_ptr<QSocketNotifier> sessionEnd;
        // The handler is installed only once the pair and its notifier exist, so it never writes
        // to descriptor -1. If the pair cannot be made the program still runs, but SIGTERM keeps
        // its default action and ends it without EndSession().
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sessionEndPipe) == 0) {
            sessionEnd = std::make_unique<QSocketNotifier>(g_sessionEndPipe[0], QSocketNotifier::Read);
            QObject::connect(sessionEnd.get(), &QSocketNotifier::activated, &MainWin, [&MainWin] { MainWin.EndSession(); });
            std::signal(SIGTERM, OnSessionEnd);
        }
        MainWin.showMinimized();
        return QApplication::exec();
    } catch (const std::exception& e) {
        korvan::vcl::ShowMessageBox(e.what(), "Scrindel", korvan::vcl::MB_OK | korvan::vcl::MB_ICONERROR);
        return 1;
    }
}
