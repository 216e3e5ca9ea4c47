#include "platform/threads/PartPool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace korvan::threads {

namespace {

// A pause between looks at a value another thread writes: the processor's spin-wait hint.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

PartPool::PartPool(size_t helpers, int niceness, std::chrono::microseconds keepAwake) : keepAwake_(keepAwake)
{
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, niceness] { serve(niceness); });
}

PartPool::~PartPool()
{
    {
        std::lock_guard g(lock_);
        stop_ = true;
        handedOut_.store(~uint64_t(0), std::memory_order_release);
    }
    wake_.notify_all();
    threads_.clear();  // joins
}

size_t PartPool::helpersForThisMachine(size_t keepFree, size_t most)
{
    const size_t cores = std::thread::hardware_concurrency();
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

uint64_t PartPool::launch(size_t parts, const std::function<void(size_t)>& part)
{
    uint64_t generation = 0;
    {
        std::lock_guard g(lock_);
        job_ = &part;
        parts_ = pending_ = parts;
        next_ = 0;
        failure_ = nullptr;
        generation = ++generation_;
        handedOut_.store(generation, std::memory_order_release);
    }
    wake_.notify_all();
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
    uint64_t seen = 0;
    for (;;) {
        watch(seen);
        {
            std::unique_lock g(lock_);
            wake_.wait(g, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        runParts(seen);
    }
}

void PartPool::watch(uint64_t seen) const
{
    if (keepAwake_.count() <= 0) return;
    // Looks at the job count between short pauses, the clock every so many looks.
    constexpr int kLooksBetweenClocks = 64;
    const auto until = std::chrono::steady_clock::now() + keepAwake_;
    while (std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < kLooksBetweenClocks; ++i) {
            if (handedOut_.load(std::memory_order_acquire) != seen) return;
            pause();
        }
    }
}

bool PartPool::claim(uint64_t generation, size_t& index, const std::function<void(size_t)>*& job)
{
    std::lock_guard g(lock_);
    // A thread that wakes after its job was done finds a later job or none: it takes nothing.
    if (generation != generation_ || next_ >= parts_) return false;
    index = next_++;
    job = job_;
    return true;
}

void PartPool::runParts(uint64_t generation)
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
