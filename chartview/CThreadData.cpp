#include "chartview/CThreadData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/win/Trace.h"

namespace korvan::chartview {

namespace {

constexpr int kStopWaitMs = 10000;

void lowestPriority()
{
    // On Linux the nice value of a thread id applies to that thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

bool CThreadData::StartThread(std::function<void()> body)
{
    // An event handled while a stop waits (a check asked for by a timer) starts nothing: the
    // stop would otherwise wait for the new body, which waits for requests, for ever.
    if (running_.load() || stopping_.load()) return false;
    if (thread_.joinable()) thread_.join();
    event_ = std::make_unique<korvan::win::ManualResetEvent>(std::string{}, true);
    running_.store(true);
    ended_.store(false);
    try {
        thread_ = std::jthread([this, body = std::move(body)] {
            lowestPriority();
            body();
            running_.store(false);
            ended_.store(true);
        });
    } catch (const std::system_error& e) {
        // No thread: the record stays stopped, so a later start may try again.
        running_.store(false);
        ended_.store(true);
        korvan::win::Trace("CThreadData::StartThread", std::string("the worker could not be started: ") + e.what());
        return false;
    }
    return true;
}

bool CThreadData::StopThread()
{
    running_.store(false);
    if (event_) event_->Set();
    if (!thread_.joinable()) return false;
    stopping_.store(true);
    struct StopEnds {
        std::atomic<bool>& stopping;
        ~StopEnds() { stopping.store(false); }
    } stopEnds{stopping_};
    const QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread()) {
        // The window thread goes on handling events after 10 s too: a worker that waits for it
        // would otherwise never end. Input is left queued: a click must not reach a view while
        // its worker is being stopped.
        const QDeadlineTimer deadline(kStopWaitMs);
        bool told = false;
        while (!ended_.load()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!told && deadline.hasExpired()) {
                korvan::win::Trace("CThreadData::StopThread", "the worker still runs after 10 s; waiting for it to end");
                told = true;
            }
            if (!ended_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    thread_.join();
    return true;
}

void CThreadData::Wake()
{
    if (event_) event_->Set();
}

bool CThreadData::WaitForWork()
{
    const int32_t period = periodMs_.load();
    if (period < 0)
        event_->Wait();
    else
        event_->Wait(std::chrono::milliseconds(period));
    // Reset before the running test: a stop that sets the event between the two is then seen
    // here, rather than its wake-up reset away and the worker left waiting for ever.
    event_->Reset();
    return running_.load();
}

bool CThreadData::WaitForRequest()
{
    event_->Wait();
    event_->Reset();  // before the running test, as in WaitForWork
    return running_.load();
}

}  // namespace korvan::chartview
