#pragma once
// A few threads, made once and kept, that run the parts of one job at once beside the calling
// thread: each part is called once, on a pool thread or the caller's, the parts taken in turn by
// whichever thread is free. The call returns when every part is done. One job uses the threads
// at a time: a second caller while they are busy runs all of its parts on its own thread.
//
// Between jobs, and once every part of a job is taken, the helpers sleep in the kernel and cost
// no processor time; a job wakes only as many of them as it has parts beyond the caller's.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvan::threads {

class PartPool {
public:
    // `helpers` threads beside the caller (0: every part runs on the caller), each at the
    // scheduling niceness `niceness` (0 .. 19; 0 keeps the creator's).
    PartPool(size_t helpers, int niceness);
    ~PartPool();  // wakes, stops and joins the threads
    PartPool(const PartPool&) = delete;
    PartPool& operator=(const PartPool&) = delete;

    // How many parts run at once, the caller's included.
    size_t threads() const { return threads_.size() + 1; }

    // Calls part(0) .. part(parts - 1), each once, on the pool's threads and the calling one, and
    // returns when every call has returned. A part that throws does not stop the others; the
    // first exception caught is rethrown here once all are done.
    void run(size_t parts, const std::function<void(size_t part)>& part);

    // The processors the calling thread may run on: those its affinity allows (a process held to
    // some cores sees those), at least one.
    static size_t processorsForThisProcess();
    // The helpers beside a caller on this machine: one for each processor it may run on beyond
    // `keepFree`, at most `most`.
    static size_t helpersForThisMachine(size_t keepFree, size_t most);

private:
    // Calls every part on the calling thread; the first exception thrown, or null.
    static std::exception_ptr runHere(size_t parts, const std::function<void(size_t)>& part);
    // Hands the job to the threads (busy_ held); its generation.
    uint32_t launch(size_t parts, const std::function<void(size_t)>& part);
    // Waits until every part of the handed job is done; the first exception a part threw, or null.
    std::exception_ptr awaitParts();
    void serve(int niceness);
    // Takes the next part of the job `generation` into `index`; false when none is left.
    bool claim(uint32_t generation, size_t& index, const std::function<void(size_t)>*& job);
    void runParts(uint32_t generation);

    std::mutex busy_;  // held by the job that uses the threads
    std::mutex lock_;  // guards what follows but handedOut_ and stop_
    std::condition_variable done_;
    uint32_t generation_ = 0;  // counts the jobs handed to the threads (wrapping)
    // generation_ as it is written, the word the sleeping helpers wait on; one more, with stop_
    // set, once the pool stops.
    std::atomic<uint32_t> handedOut_{0};
    std::atomic<bool> stop_{false};
    const std::function<void(size_t)>* job_ = nullptr;
    size_t parts_ = 0, next_ = 0, pending_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;
};

}  // namespace korvan::threads
