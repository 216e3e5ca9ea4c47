#include "platform/threads/PartPool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace korvan::threads {

PartPool::PartPool(size_t helpers, int niceness)
{
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, niceness] { serve(niceness); });
}

PartPool::~PartPool()
{
    {
        std::lock_guard g(lock_);
        stop_ = true;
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

PartPool::Begun::Begun(PartPool& pool, size_t parts, std::function<void(size_t part)> part)
    : pool_(pool), part_(std::move(part)), busy_(pool.busy_, std::try_to_lock)
{
    if (!busy_ || pool.threads_.empty() || parts < 2) {
        if (busy_) busy_.unlock();
        failure_ = runHere(parts, part_);
        finished_ = true;
        return;
    }
    generation_ = pool.launch(parts, part_);
}

PartPool::Begun::~Begun() { finish(); }

void PartPool::Begun::finish()
{
    if (finished_) return;
    pool_.runParts(generation_);
    failure_ = pool_.awaitParts();
    busy_.unlock();
    finished_ = true;
}

void PartPool::Begun::wait()
{
    finish();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void PartPool::serve(int niceness)
{
    if (niceness != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);  // a failure leaves the priority as it is
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock g(lock_);
            wake_.wait(g, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        runParts(seen);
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
