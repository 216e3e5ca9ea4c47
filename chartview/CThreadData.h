#pragma once
// The thread record of a view's check worker: the thread, its running flag, a manual-reset
// wake event that starts signalled (so the first wait returns at once) and the wait period.
// The body runs at the lowest thread priority. StopThread clears the running flag, wakes the
// body and waits for it to end after the pass it is in: on the window thread it goes on
// handling the events posted to it meanwhile (a body may wait for the window thread); a body
// still running after 10 s is logged and waited for, the window thread still handling events,
// since it uses what its owner is about to free.
//
// The record is a member of the worker it runs (the danger check, the route check), which owns
// it outright: there is no reference count and no interface query, and the record ends with
// its worker. The values a worker keeps between passes and the results it hands to the window
// thread (the look-ahead, the route check's selection and leg) are the worker's own fields,
// under its locks, not untyped slots of this record.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/win/Sync.h"

namespace korvan::chartview {

class CThreadData {
public:
    CThreadData() = default;
    ~CThreadData() { StopThread(); }
    CThreadData(const CThreadData&) = delete;
    CThreadData& operator=(const CThreadData&) = delete;

    // Starts the body unless it runs or a stop is waiting for it; false then, and false when
    // the system gives no thread. A restarted record gets a new wake event, set.
    bool StartThread(std::function<void()> body);
    // False when no body was started.
    bool StopThread();
    bool running() const { return running_.load(); }

    // Milliseconds between passes; -1 waits without time-out.
    void SetPeriod(int32_t ms) { periodMs_.store(ms); }
    int32_t period() const { return periodMs_.load(); }
    void Wake();
    // For the body: waits for the period or a wake, resets the event; false when the thread is
    // to end.
    bool WaitForWork();
    // For the body: waits for a wake without time-out, resets the event; false when it is to end.
    bool WaitForRequest();

private:
    std::atomic<bool> running_{false};
    std::atomic<bool> ended_{true};  // the body has returned
    std::atomic<bool> stopping_{false};  // a stop waits for the body
    std::atomic<int32_t> periodMs_{1000};
    std::unique_ptr<korvan::win::ManualResetEvent> event_;
    std::jthread thread_;
};

}  // namespace korvan::chartview
