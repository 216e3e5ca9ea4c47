#include "outside/dcam/BookkeepingWork.h"

#include <utility>

namespace korvan::dcam {

BookkeepingQueue::~BookkeepingQueue() { Drain(); }

std::shared_future<std::string> BookkeepingQueue::Post(std::function<std::string()> job)
{
    const std::lock_guard lock(mutex_);
    std::shared_future<std::string> before = last_;
    last_ = std::async(std::launch::async, [before = std::move(before), job = std::move(job)]() mutable {
                if (before.valid()) before.wait();
                // The chain holds no job but the running one; letting the one before go joins its
                // thread, which has ended.
                before = {};
                return job();
            }).share();
    return last_;
}

void BookkeepingQueue::Drain()
{
    std::shared_future<std::string> last;
    {
        const std::lock_guard lock(mutex_);
        last = last_;
    }
    if (last.valid()) last.wait();
}

BookkeepingQueue& Bookkeeping()
{
    static BookkeepingQueue queue;
    return queue;
}

}  // namespace korvan::dcam
