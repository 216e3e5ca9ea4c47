/*
 * Plays the service's side of a message exchange between two bus windows. A timer looks for the
 * target window; once it is found, its handle is kept and a hello goes out. Incoming messages pass
 * through Receive and typed commands through Command, and both send by way of Post, which needs
 * that handle. The options are shared too: a command can change them while the service runs.
 */
#include "tools/fake-sync-service/FakeSyncService.h"

#include <QCoreApplication>

#include <cstdio>
#include <sstream>

namespace korvan::fakesync {

namespace {

void Say(const std::string& line)
{
    // Flushed at once, since output to a pipe is otherwise held back while the reader waits for
    // the line.
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Line(const char* what, uint32_t message, win::WPARAM wParam, win::LPARAM lParam)
{
    return std::string(what) + " " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
}

}  // namespace

FakeSyncService::FakeSyncService(const ServiceOptions& options) : options_(options)
{
    window_ = std::make_unique<win::BusWindow>("TSrnSync", "SrnSync", [this](const win::WindowMessage& m) { return Receive(m); }, false);
    finder_.setInterval(100);
    connect(&finder_, &QTimer::timeout, this, [this] {
        target_ = win::FindWindow(options_.targetClass, options_.targetTitle);
        // Not there yet: the timer keeps running and looks again at the next tick.
        if (target_ == 0) return;
        finder_.stop();
        Say("found " + std::to_string(target_));
        Hello();
    });
}

void FakeSyncService::Start()
{
    // Printed before the search begins, so "ready" comes ahead of "found".
    Say("ready " + std::to_string(window_->Handle()));
    finder_.start();
}

win::LRESULT FakeSyncService::Receive(const win::WindowMessage& message)
{
    Say(Line("got", message.msg, message.wParam, message.lParam));
    switch (message.msg) {
    case win::WM_SYNC_KEEP_ALIVE:
        if (!options_.silent) Hello();
        break;
    case win::WM_SYNC_LOCK_REQUEST:
        // A wParam of 1 asks for the lock; another value is answered with 0 at once, whatever the
        // grant mode and delay.
        if (message.wParam == 1) AnswerLockRequest();
        else Post(win::WM_SYNC_LOADER_LOCK, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}

void FakeSyncService::AnswerLockRequest()
{
    if (options_.grant == GrantMode::Hold) return;
    const win::WPARAM answer = options_.grant == GrantMode::Grant ? 1 : 0;
    // The answer is fixed when the request comes: a "hold" command during the delay does not stop
    // it. With this object as context, the call is dropped if the service is destroyed first.
    QTimer::singleShot(options_.grantDelayMs, this, [this, answer] { Post(win::WM_SYNC_LOADER_LOCK, answer, 0); });
}

void FakeSyncService::Post(uint32_t message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (target_ == 0) return Say(Line("no target for", message, wParam, lParam));
    const bool posted = win::PostMessage(target_, message, wParam, lParam);
    Say(Line(posted ? "posted" : "not posted", message, wParam, lParam));
}

void FakeSyncService::Hello() { Post(win::WM_SYNC_HELLO, 0, win::LPARAM(window_->Handle())); }

void FakeSyncService::Command(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    // A missing or unreadable number makes its branch's condition false, so "may-lock x" falls
    // through to "bad command". An empty line is ignored.
    long long value = 0;
    if (command == "hello") Hello();
    else if (command == "grant") Post(win::WM_SYNC_LOADER_LOCK, 1, 0);
    else if (command == "refuse" || command == "release") Post(win::WM_SYNC_LOADER_LOCK, 0, 0);
    else if (command == "service-lock" && words >> value) Post(win::WM_SYNC_SERVICE_LOCK, win::WPARAM(value), 0);
    else if (command == "may-lock" && words >> value) Post(win::WM_SYNC_SERVICE_MAY_LOCK, win::WPARAM(value), 0);
    else if (command == "silent") options_.silent = true;
    else if (command == "talk") options_.silent = false;
    else if (command == "hold") options_.grant = GrantMode::Hold;
    else if (command == "auto-grant") options_.grant = GrantMode::Grant;
    else if (command == "post") {
        unsigned long message = 0;
        unsigned long long wParam = 0;
        long long lParam = 0;
        if (words >> message >> wParam >> lParam) Post(uint32_t(message), wParam, lParam);
        else Say("bad command: " + line);
    } else if (command == "quit") QCoreApplication::quit();
    else if (!command.empty()) Say("bad command: " + line);
}

}  // namespace korvan::fakesync
