/*
 * Shares the parts of one frame between waiting threads and the caller through counters guarded by
 * lock_. A run publishes its job under a new generation, wakes the threads and paints beside them,
 * each claiming one index at a time. It returns only after the last part has, so the job pointer
 * stays valid while used.
 */
#include "outside/chartengine/draw/bands/PaintPool.h"

#include <algorithm>
#include <utility>

namespace ce {

PaintPool& PaintPool::instance()
{
    // An unknown core count is reported as 0 and becomes one painter without threads; 8 cores give
    // 4 painters, 3 of them threads.
    static PaintPool pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostPainters));
    return pool;
}

PaintPool::PaintPool(size_t painters)
{
    threads_.reserve(painters > 1 ? painters - 1 : 0);
    for (size_t i = 1; i < painters; ++i) threads_.emplace_back([this] { serve(); });
}

PaintPool::~PaintPool()
{
    {
        std::lock_guard g(lock_);
        // Set under the lock so that a thread between testing its condition and sleeping cannot
        // miss the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    threads_.clear();  // joins
}

void PaintPool::run(size_t parts, const std::function<void(size_t part)>& part)
{
    std::unique_lock busy(busy_, std::try_to_lock);
    if (!busy || threads_.empty() || parts < 2) {
        for (size_t i = 0; i < parts; ++i) part(i);
        return;
    }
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
    paintParts(generation);
    std::exception_ptr failure;
    {
        std::unique_lock g(lock_);
        // Parts are all claimed before they are all painted: next_ may equal parts_ while a thread
        // still works, hence the wait on pending_.
        done_.wait(g, [this] { return pending_ == 0; });
        job_ = nullptr;
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

void PaintPool::serve()
{
    // Equals the initial generation_, so a thread sleeps until a first frame is handed out.
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock g(lock_);
            wake_.wait(g, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        paintParts(seen);
    }
}

bool PaintPool::claim(uint64_t generation, size_t& index, const std::function<void(size_t)>*& job)
{
    std::lock_guard g(lock_);
    // A thread that wakes after its frame was painted finds a later frame or none: it takes nothing.
    if (generation != generation_ || next_ >= parts_) return false;
    index = next_++;
    job = job_;
    return true;
}

void PaintPool::paintParts(uint64_t generation)
{
    size_t index = 0;
    const std::function<void(size_t)>* job = nullptr;
    while (claim(generation, index, job)) {
        std::exception_ptr failure;
        try {
            (*job)(index);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard g(lock_);
        if (failure && !failure_) failure_ = failure;
        if (--pending_ == 0) done_.notify_all();
    }
}

}  // namespace ce
