/*
 * Runs a given body on one thread of lowest priority, which sleeps on an event between pieces of
 * work until it is woken, its period ends or it is stopped.
 */
#include "chartview/CheckThread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace korvan::chartview {

namespace {

void lowestPriority()
{
    // On Linux the nice value of a thread id applies to that thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

bool CheckThread::StartThread(std::function<void()> body)
{
    if (running_.load()) return false;
    if (thread_.joinable()) thread_.join();
    // Made before the thread starts, as the body waits on it.
    event_ = std::make_unique<korvan::win::ManualResetEvent>(std::string{}, true);
    running_.store(true);
    thread_ = std::jthread([this, body = std::move(body)] {
        lowestPriority();
        body();
        running_.store(false);
    });
    return true;
}

void CheckThread::StopThread()
{
    // Cleared before the event is set, so that the woken body sees the stop and its wait returns
    // false.
    running_.store(false);
    if (event_) event_->Set();
    if (thread_.joinable()) thread_.join();
}

void CheckThread::Wake()
{
    if (event_) event_->Set();
}

bool CheckThread::WaitForWork()
{
    const int32_t period = periodMs_.load();
    // A negative period waits without a time limit.
    if (period < 0)
        event_->Wait();
    else
        event_->Wait(std::chrono::milliseconds(period));
    if (!running_.load()) return false;
    event_->Reset();
    return true;
}

bool CheckThread::WaitForRequest()
{
    event_->Wait();
    if (!running_.load()) return false;
    event_->Reset();
    return true;
}

}  // namespace korvan::chartview
