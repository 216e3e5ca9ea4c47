#include "targets/radar/RadarDrawThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "targets/radar/RadarManager3.h"

namespace korvan::targets {

namespace {
// The lowest of the ordinary thread priorities (well below the window thread and the sentence
// input), not the idle class: the echoes must still follow each revolution on a busy machine.
constexpr int kLowestPriority = 10;
constexpr size_t kCoresKeptFree = 2;  // the draw thread's and one more
constexpr size_t kMostHelpers = 3;
}  // namespace

size_t RadarDrawThread::HelpersForThisMachine() { return threads::PartPool::helpersForThisMachine(kCoresKeptFree, kMostHelpers); }

RadarDrawThread::RadarDrawThread(RadarManager3& manager)
    : manager_(manager), helpers_(HelpersForThisMachine(), kLowestPriority)
{
    thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

RadarDrawThread::~RadarDrawThread()
{
    RequestTerminate();
    if (thread_.joinable()) thread_.join();
}

void RadarDrawThread::RequestTerminate()
{
    terminate_ = true;
    wake_.Set();
}

void RadarDrawThread::Execute(std::stop_token stop)
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);  // a failure leaves the priority as it is
    while (!terminate_ && !stop.stop_requested()) {
        if (wake_.Wait(std::chrono::milliseconds(5000)) == win::WaitResult::Timeout) continue;
        if (terminate_) break;
        wake_.Reset();
        manager_.RenderAndNotify(&helpers_);
    }
}

}  // namespace korvan::targets
