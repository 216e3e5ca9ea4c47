/*
 * Runs one folder check at a time on a background thread and hands its result back to the
 * monitor's own thread. Start marks the run as running before the thread exists, and EndRun clears
 * the mark when the queued result arrives or when Stop ends the run first. The flags are touched
 * only on the monitor's thread, so they need no lock.
 */
#include "chartloading/monitor/UpdateMonitor.h"

#include <QMetaObject>

#include <pthread.h>
#include <sched.h>

#include "platform/win/Trace.h"

namespace korvan::chartloading {

struct UpdateMonitor::Run {
    std::function<void(const UpdateNotice&)> finished;
    bool ended = false;  // `finished` has been called
};

namespace {

// The run yields to everything else on the machine.
void RunAtLowestPriority()
{
    // SCHED_IDLE requires a static priority of 0.
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace

UpdateMonitor::UpdateMonitor(std::function<MonitorInputs()> inputs) : inputs_(std::move(inputs)) {}

UpdateMonitor::~UpdateMonitor() { Stop(); }

void UpdateMonitor::Start(const std::string& folder, const std::string& alternativeFolder, std::function<void()> started,
                          std::function<void(const UpdateNotice&)> finished)
{
    if (running_) {
        win::Trace("UpdateMonitor::Start", "a run is in progress; " + folder + " is not looked at again");
        return;
    }
    // The last run has reported its end, but its thread object still has to be joined before it is
    // replaced.
    if (thread_.joinable()) thread_.join();
    auto run = std::make_shared<Run>();
    run->finished = std::move(finished);
    run_ = run;
    running_ = true;
    if (started) started();
    auto job = std::make_shared<ChartUpdateMonitorThread>(folder, alternativeFolder, inputs_ ? inputs_() : MonitorInputs{});
    // The thread is joined before the monitor goes; a queued end whose monitor has gone is
    // dropped by Qt.
    thread_ = std::jthread([this, run, job](std::stop_token stop) {
        RunAtLowestPriority();
        UpdateNotice notice = job->Execute(stop);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(this, [this, run, notice] { EndRun(run, notice); }, Qt::QueuedConnection);
    });
}

void UpdateMonitor::EndRun(const std::shared_ptr<Run>& run, const UpdateNotice& notice)
{
    // An end queued just before Stop arrives after Stop has ended the run, and is dropped here.
    if (run->ended) return;
    run->ended = true;
    if (run == run_) running_ = false;
    if (run->finished) run->finished(notice);
}

void UpdateMonitor::Stop()
{
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    if (run_) EndRun(run_, {});
}

}  // namespace korvan::chartloading
