#pragma once
// The stand-in chart synchronisation service: a window of its own on the bus ("TSrnSync",
// "SrnSync") that finds the program's main window by class and title, says hello with its own
// handle and answers every keep-alive with a hello until told to fall silent. A lock request
// is granted or refused after the set delay, or held until the "grant" or "refuse" command.
// Every message it receives and every message it posts is printed as one line on standard
// output ("got 1324 0 0", "posted 1328 1 0").

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

#include "platform/win/Bus.h"

namespace korvan::fakesync {

enum class GrantMode { Grant, Refuse, Hold };

struct ServiceOptions {
    std::string targetClass = "TForm1";
    std::string targetTitle = "Brisline KORVAN";
    GrantMode grant = GrantMode::Grant;
    int grantDelayMs = 0;
    bool silent = false;  // never answers a keep-alive
};

class FakeSyncService : public QObject {
public:
    explicit FakeSyncService(const ServiceOptions& options);

    // Looks for the target every 100 ms until found, then says hello.
    void Start();
    // One command line: hello, grant, refuse, release, service-lock 0|1, may-lock 0|1,
    // silent, talk, hold, auto-grant, post <message> <wParam> <lParam>, quit.
    void Command(const std::string& line);

private:
    win::LRESULT Receive(const win::WindowMessage& message);
    void Post(uint32_t message, win::WPARAM wParam, win::LPARAM lParam);
    void Hello();
    void AnswerLockRequest();

    ServiceOptions options_;
    std::unique_ptr<win::BusWindow> window_;
    win::HWND target_ = 0;
    QTimer finder_;
};

}  // namespace korvan::fakesync
