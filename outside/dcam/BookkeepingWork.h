#pragma once
// The weather download's bookkeeping files (the pending transfer's files, the stored forecasts'
// info files) are removed and written off the program's main thread, whose polls would
// otherwise wait for the disk: removing a file, and the fsync of an atomic write, take tens of
// milliseconds on a busy disk. The jobs run one at a time, in the order they were posted, each
// on a thread of its own once the one before it has ended: a removal posted before a write is
// done before it, as it would have been on the main thread. Code that reads or writes one of
// those files again first waits for the jobs posted before (Drain).

#include <functional>
#include <future>
#include <mutex>
#include <string>

namespace korvan::dcam {

class BookkeepingQueue {
public:
    BookkeepingQueue() = default;
    ~BookkeepingQueue();  // waits for every job posted
    BookkeepingQueue(const BookkeepingQueue&) = delete;
    BookkeepingQueue& operator=(const BookkeepingQueue&) = delete;

    // Runs `job` once every job posted before it has run. The future holds what the job
    // returns: empty when it did its work, else why not. Main thread.
    std::shared_future<std::string> Post(std::function<std::string()> job);
    // Waits until every job posted so far has run.
    void Drain();

private:
    std::mutex mutex_;
    std::shared_future<std::string> last_;
};

// The program's one queue of bookkeeping work.
BookkeepingQueue& Bookkeeping();

}  // namespace korvan::dcam
