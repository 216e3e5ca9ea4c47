#pragma once
// The program's chart update monitor: each Start runs one ChartUpdateMonitorThread on a thread
// of its own at the lowest priority. `started` runs at once on the caller's (main) thread; the
// finding goes to `finished` on the main thread when the run ends. A Start while a run is in
// progress is dropped (the running one holds the notice).
//
// The monitor owns its thread: Stop (and the destructor) asks a running run to stop, waits for
// it and then calls `finished` with an empty notice, so that what `started` took is given back
// and nothing of the run outlives the monitor.

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "chartloading/monitor/ChartUpdateMonitorThread.h"
#include "chartloading/window/ChartLoadingNeeds.h"

namespace korvan::chartloading {

class UpdateMonitor final : public QObject, public ChartUpdateMonitor {
public:
    // Takes what a run reads, on the main thread, at each Start.
    explicit UpdateMonitor(std::function<MonitorInputs()> inputs);
    ~UpdateMonitor() override;

    void Start(const std::string& folder, const std::string& alternativeFolder, std::function<void()> started,
               std::function<void(const UpdateNotice&)> finished) override;
    void Stop();
    bool Running() const { return running_; }

private:
    struct Run;
    void EndRun(const std::shared_ptr<Run>& run, const UpdateNotice& notice);

    std::function<MonitorInputs()> inputs_;
    std::shared_ptr<Run> run_;  // the current or last run
    bool running_ = false;
    std::jthread thread_;
};

}  // namespace korvan::chartloading
