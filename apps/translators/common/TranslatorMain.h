#pragma once
// The entry of a translator program: the application, the fonts its windows ask for, the
// program's composition root, and the session end (SIGTERM) that closes it without asking.

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/win/FontSubstitutes.h"
#include "platform/win/Paths.h"
#include "platform/win/ProgramUsage.h"

namespace korvan::translators {

namespace detail {
inline int& SessionEndPipe() {
    static int fds[2] = {-1, -1};
    return fds[1];
}
}  // namespace detail

// `usage` is printed on a request for help, before the program opens a window or a port.
template <typename Program>
int RunTranslator(int argc, char** argv, const char* name, const char* usage) {
    if (win::HelpAsked(argc, argv)) return win::PrintUsage(usage);
    QApplication app(argc, argv);
    win::InstallFontSubstitutes();
    try {
        Program program(win::ProgramFolder());
        program.Start();
        int fds[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
            detail::SessionEndPipe() = fds[1];
            std::signal(SIGTERM, [](int) {
                const char c = 1;
                [[maybe_unused]] ssize_t n = ::write(detail::SessionEndPipe(), &c, 1);
            });
        }
        std::unique_ptr<QSocketNotifier> sessionEnd;
        if (fds[0] >= 0) {
            sessionEnd = std::make_unique<QSocketNotifier>(fds[0], QSocketNotifier::Read);
            QObject::connect(sessionEnd.get(), &QSocketNotifier::activated, [&program] { program.MainWin->EndSession(); });
        }
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

}  // namespace korvan::translators
