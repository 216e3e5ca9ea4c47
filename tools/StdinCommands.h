#pragma once
// The command input of the test peers: lines from standard input, each handed over without its
// line end as it comes, read in the peer's event loop; the end of standard input ends the peer.
// Header only, for programs that link Qt Core.

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

#include <functional>
#include <string>

namespace korvan::tools {

class StdinCommands {
public:
    explicit StdinCommands(std::function<void(const std::string&)> onLine)
        : input_(STDIN_FILENO, QSocketNotifier::Read), onLine_(std::move(onLine))
    {
        QObject::connect(&input_, &QSocketNotifier::activated, &input_, [this] { Read(); });
    }

private:
    void Read()
    {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input_.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending_.append(buffer, size_t(got));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
            onLine_(pending_.substr(0, end));
    }
    QSocketNotifier input_;
    std::function<void(const std::string&)> onLine_;
    std::string pending_;
};

}  // namespace korvan::tools
