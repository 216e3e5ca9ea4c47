#include "platform/win/TerminationSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/win/Trace.h"

namespace korvan::win {
namespace {

int wakeFds[2] = {-1, -1};  // [0] written by the handler, [1] read on the main thread
std::atomic<bool> requested{false};

void OnTerminationSignal(int signal) {
    const int savedErrno = errno;
    requested.store(true);
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[0], &byte, 1);
    errno = savedErrno;
}

// Notes whether the application took a quit request: before the main loop runs (a box of the
// start-up waiting for its answer) QCoreApplication::quit() does nothing at all.
class QuitNoticed final : public QObject {
public:
    QuitNoticed() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitNoticed() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool noticed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Quit) noticed = true;
        return false;
    }
};

void Quit() {
    QuitNoticed quit;
    QCoreApplication::quit();
    // Not in the main loop yet: the loops that run (a box's) end at once, and so do those that
    // start before the main loop, which the program does not enter once the signal arrived.
    if (!quit.noticed) QCoreApplication::exit(0);
}

}  // namespace

void QuitOnTerminationSignals() {
    if (wakeFds[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
        LogError("QuitOnTerminationSignals", std::string("cannot make the signal pipe: ") + std::strerror(errno));
        wakeFds[0] = wakeFds[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
        }
        Trace("QuitOnTerminationSignals", "ending on a termination signal");
        Quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) {
        if (::sigaction(signal, &action, nullptr) != 0)
            LogError("QuitOnTerminationSignals", std::string("cannot catch a signal: ") + std::strerror(errno));
    }
}

bool TerminationRequested() { return requested.load(); }

}  // namespace korvan::win
