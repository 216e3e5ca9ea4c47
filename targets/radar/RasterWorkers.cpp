/*
 * Splits a job between the calling thread and helper threads that sleep between jobs. Run
 * publishes the job under a new round number, does part 0 itself and waits until the pending count
 * is 0. Serve runs on each helper, which does its part once per round and counts itself off.
 */
#include "targets/radar/RasterWorkers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace korvan::targets {

RasterWorkers::RasterWorkers(int helpers, int niceness)
{
    helpers_.reserve(size_t(std::max(helpers, 0)));
    for (int part = 1; part <= helpers; ++part) helpers_.emplace_back([this, part, niceness] { Serve(part, niceness); });
}

RasterWorkers::~RasterWorkers()
{
    {
        std::lock_guard g(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    helpers_.clear();  // joins
}

// 4 cores give 2 helpers, 8 give 3; an unknown count, reported as 0, gives none.
int RasterWorkers::HelpersForThisMachine()
{
    constexpr int kMostHelpers = 3;
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 2, 0, kMostHelpers);
}

void RasterWorkers::Run(const std::function<void(int part)>& job)
{
    {
        std::lock_guard g(lock_);
        // Only a pointer is kept; the caller's function outlives its use because Run waits for the
        // helpers even when part 0 throws.
        job_ = &job;
        ++round_;
        pending_ = int(helpers_.size());
        failure_ = nullptr;
    }
    wake_.notify_all();
    std::exception_ptr own;
    try {
        job(0);
    } catch (...) {
        own = std::current_exception();  // thrown below, once the helpers are done with the job
    }
    std::unique_lock l(lock_);
    done_.wait(l, [&] { return pending_ == 0; });
    job_ = nullptr;
    if (own) std::rethrow_exception(own);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void RasterWorkers::Serve(int part, int niceness)
{
    if (niceness != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);  // a failure leaves the priority as it is
    uint64_t seen = 0;
    std::unique_lock l(lock_);
    for (;;) {
        // Comparing round numbers keeps a helper from repeating a job and ignores spurious
        // wake-ups.
        wake_.wait(l, [&] { return ending_ || round_ != seen; });
        if (ending_) return;
        seen = round_;
        const std::function<void(int)>& job = *job_;
        l.unlock();
        std::exception_ptr failure;
        try {
            job(part);
        } catch (...) {
            failure = std::current_exception();  // handed to the caller of Run
        }
        l.lock();
        if (failure && !failure_) failure_ = failure;
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace korvan::targets
