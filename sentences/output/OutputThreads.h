#pragma once
// The seven sentence output threads: each sleeps on its own auto-reset event and runs one pass
// of its work per wake-up, so that a slow port never stalls the main thread. Signals that
// arrive while a pass runs collapse into one further pass. The owner stops and joins every
// thread (StopOutputThreads) before the ports and the state they use go away.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/win/Sync.h"
#include "sentences/output/OutputLinks.h"

namespace korvan::sentences {

// Event names of the threads.
inline constexpr const char* kComOutEventName = "SORNA_ComOutReadyEvent";
inline constexpr const char* kAlarmComOutEventName = "SORNA_AlarmComOutReadyEvent";
inline constexpr const char* kVdrComOutEventName = "SORNA_VdrComOutReadyEvent";
inline constexpr const char* kInsComOutEventName = "SORNA_InsComOutReadyEvent";
inline constexpr const char* kNP5000ComOutEventName = "SORNA_NP5000ComOutReadyEvent";
inline constexpr const char* kMonitorComOutEventName = "SORNA_MonitorComOutReadyEvent";
inline constexpr const char* kMonFwdComOutEventName = "SORNA_MonFwdComOutReadyEvent";

constexpr std::size_t kAlertPortBudget = 4800;  // characters per pass of an alert-port thread

// One sentence thread: waits on its event without time-out, runs `work` once per wake-up
// (an exception is logged and the thread goes on), then sleeps `pause`. Runs at the lowest
// scheduling priority.
class SentenceOutputThread {
public:
    SentenceOutputThread(std::string eventName, std::function<void()> work,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(10));
    // Stops the thread: sets the stop request and the event, then joins.
    ~SentenceOutputThread();
    SentenceOutputThread(const SentenceOutputThread&) = delete;
    SentenceOutputThread& operator=(const SentenceOutputThread&) = delete;

    void Signal() { event_.Set(); }
    const std::string& EventName() const { return event_.Name(); }
    uint64_t Passes() const { return passes_.load(); }  // passes finished

private:
    void Execute(std::stop_token stop);

    win::AutoResetEvent event_;
    std::function<void()> work_;
    std::chrono::milliseconds pause_;
    std::atomic<uint64_t> passes_{0};
    std::jthread thread_;  // last: starts after the members it uses
};

// Sets the calling thread's scheduling priority to the lowest (output threads).
void LowerThreadPriority();

// Start operations, called once by the main window's start-up step in this order; each 1 when
// it created the thread, 0 when it already existed. The autopilot thread is started only for
// autopilot type 2 (tc_ap_type). The monitor threads are started in sentences/monitor.
int StartComOutThread();
int StartAlarmComOutThread();
int StartVdrComOutThread();
int StartInsComOutThread();
int StartNP5000ComOutThread();

// Signals: wake the thread when it exists, else nothing.
void SignalComOut();
void SignalAlarmComOut();
void SignalVdrComOut();
void SignalInsComOut();
void SignalNP5000ComOut();

// The thread of a queue or of the periodic cycle, or nullptr (tests, diagnostics).
SentenceOutputThread* ComOutThread();
SentenceOutputThread* AlertPortThread(AlertQueue queue);

// Stops and joins the five sentence threads (the exit path, after the last cycle).
void StopOutputThreads();

// Queue writers, each run by its thread: take the alert manager's queue, write what fits into
// `budget` characters in one write, and put what was not written back in front of the queue.
void WriteAlarmPortSentences(std::string& buffer, std::size_t budget);
void WriteVdrPortSentences(std::string& buffer, std::size_t budget);
void WriteInsPortSentences(std::string& buffer, std::size_t budget);
void WriteAutopilotPortSentences(std::string& buffer, std::size_t budget);

}  // namespace korvan::sentences
