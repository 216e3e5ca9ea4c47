#pragma once
// The chart jobs' window steps run on the program's main thread: queued to the application's
// event loop, the job waiting until the step has run. Once closed (at program end, before the
// running job is joined) no further step starts and a job waiting for one that has not started
// goes on at once, so that a job and the main thread joining it never wait for each other.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "chartimport/loading/ChartJobWindow.h"

namespace korvan::chartloading {

class MainThreadSteps final : public chartimport::MainThreadForJobs {
public:
    MainThreadSteps();
    // On the main thread the step runs at once.
    bool RunAndWait(const std::function<void()>& step) override;
    void Close();

private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        bool closed = false;
    };
    std::shared_ptr<State> state_;  // shared with the queued steps, which may outlive this
};

}  // namespace korvan::chartloading
