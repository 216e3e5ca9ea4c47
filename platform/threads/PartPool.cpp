#include "platform/threads/PartPool.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/threads/Futex.h"

namespace korvan::threads {

PartPool::PartPool(size_t helpers, int niceness)
{
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, niceness] { serve(niceness); });
}

PartPool::~PartPool()
{
    stop_.store(true, std::memory_order_relaxed);
    handedOut_.fetch_add(1, std::memory_order_release);  // a change each sleeper wakes to, seeing stop_
    futexWake(handedOut_, uint32_t(threads_.size()));
    threads_.clear();  // joins
}

size_t PartPool::processorsForThisProcess()
{
    // The processors the calling thread may run on (what taskset, a cpuset or the service
    // manager's CPU affinity leave it), in a set sized for any machine's; the machine's own count
    // where the set cannot be read.
    const size_t machine = std::max(1u, std::thread::hardware_concurrency());
    constexpr int kMostProcessors = 8192;
    cpu_set_t* const set = CPU_ALLOC(kMostProcessors);
    if (!set) return machine;
    const size_t bytes = CPU_ALLOC_SIZE(kMostProcessors);
    const int allowed = sched_getaffinity(0, bytes, set) == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    return allowed > 0 ? size_t(allowed) : machine;
}

size_t PartPool::helpersForThisMachine(size_t keepFree, size_t most)
{
    const size_t cores = processorsForThisProcess();
    return cores > keepFree ? std::min(cores - keepFree, most) : 0;
}

std::exception_ptr PartPool::runHere(size_t parts, const std::function<void(size_t)>& part)
{
    std::exception_ptr failure;
    for (size_t i = 0; i < parts; ++i) {
        try {
            part(i);
        } catch (...) {
            if (!failure) failure = std::current_exception();  // the other parts still run
        }
    }
    return failure;
}

uint32_t PartPool::launch(size_t parts, const std::function<void(size_t)>& part)
{
    uint32_t generation = 0;
    {
        std::lock_guard g(lock_);
        job_ = &part;
        parts_ = pending_ = parts;
        next_ = 0;
        failure_ = nullptr;
        generation = ++generation_;
        handedOut_.store(generation, std::memory_order_release);
    }
    // The caller takes parts too: the helpers needed for the others. A helper that was still
    // on its way to sleep sees the change itself and comes without a wake.
    futexWake(handedOut_, uint32_t(std::min(parts - 1, threads_.size())));
    return generation;
}

std::exception_ptr PartPool::awaitParts()
{
    std::unique_lock g(lock_);
    done_.wait(g, [this] { return pending_ == 0; });
    job_ = nullptr;
    return std::exchange(failure_, nullptr);
}

void PartPool::run(size_t parts, const std::function<void(size_t part)>& part)
{
    std::unique_lock busy(busy_, std::try_to_lock);
    std::exception_ptr failure;
    if (!busy || threads_.empty() || parts < 2) {
        failure = runHere(parts, part);
    } else {
        runParts(launch(parts, part));
        failure = awaitParts();
    }
    if (failure) std::rethrow_exception(failure);
}

void PartPool::serve(int niceness)
{
    if (niceness != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);  // a failure leaves the priority as it is
    uint32_t seen = 0;
    for (;;) {
        uint32_t now = handedOut_.load(std::memory_order_acquire);
        while (now == seen) {
            futexWait(handedOut_, seen);
            now = handedOut_.load(std::memory_order_acquire);
        }
        if (stop_.load(std::memory_order_relaxed)) return;
        // A helper that was not woken for some jobs takes the latest one: the jobs before it
        // are done, their parts taken by the others.
        seen = now;
        runParts(seen);
    }
}

bool PartPool::claim(uint32_t generation, size_t& index, const std::function<void(size_t)>*& job)
{
    std::lock_guard g(lock_);
    // A thread that wakes after its job was done finds a later job or none: it takes nothing.
    if (generation != generation_ || next_ >= parts_) return false;
    index = next_++;
    job = job_;
    return true;
}

void PartPool::runParts(uint32_t generation)
{
    size_t index = 0;
    const std::function<void(size_t)>* job = nullptr;
    while (claim(generation, index, job)) {
        std::exception_ptr failure;
        try {
            (*job)(index);
        } catch (...) {
            failure = std::current_exception();  // handed to the caller of run
        }
        std::lock_guard g(lock_);
        if (failure && !failure_) failure_ = failure;
        if (--pending_ == 0) done_.notify_all();
    }
}

}  // namespace korvan::threads
