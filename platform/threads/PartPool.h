#pragma once
// A few threads, made once and kept, that run the parts of one job at once beside the calling
// thread: each part is called once, on a pool thread or the caller's, the parts taken in turn by
// whichever thread is free. The call returns when every part is done. One job uses the threads
// at a time: a second caller while they are busy runs all of its parts on its own thread.
//
// A helper that sleeps between jobs starts late when woken: where the machine's processors are
// shared (a virtual machine), waking several idle ones takes a millisecond or more. A pool may
// keep its helpers awake for a while after each job, watching for the next one, so that jobs
// following each other closely start on every thread at once.

#include <atomic>
#include <chrono>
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
    // scheduling niceness `niceness` (0 .. 19; 0 keeps the creator's), each watching for the
    // next job for `keepAwake` after it has run its parts of one before it sleeps (zero: it
    // sleeps at once). A watching helper keeps its processor busy.
    PartPool(size_t helpers, int niceness, std::chrono::microseconds keepAwake);
    ~PartPool();  // stops and joins the threads
    PartPool(const PartPool&) = delete;
    PartPool& operator=(const PartPool&) = delete;

    // How many parts run at once, the caller's included.
    size_t threads() const { return threads_.size() + 1; }

    // Calls part(0) .. part(parts - 1), each once, on the pool's threads and the calling one, and
    // returns when every call has returned. A part that throws does not stop the others; the
    // first exception caught is rethrown here once all are done.
    void run(size_t parts, const std::function<void(size_t part)>& part);

    // The helpers beside a caller on this machine: one for each core beyond `keepFree`, at most
    // `most`.
    static size_t helpersForThisMachine(size_t keepFree, size_t most);

private:
    // Calls every part on the calling thread; the first exception thrown, or null.
    static std::exception_ptr runHere(size_t parts, const std::function<void(size_t)>& part);
    // Hands the job to the threads (busy_ held); its generation.
    uint64_t launch(size_t parts, const std::function<void(size_t)>& part);
    // Waits until every part of the handed job is done; the first exception a part threw, or null.
    std::exception_ptr awaitParts();
    void serve(int niceness);
    // Returns when a job after `seen` is handed out or the pool stops, or after keepAwake_.
    void watch(uint64_t seen) const;
    // Takes the next part of the job `generation` into `index`; false when none is left.
    bool claim(uint64_t generation, size_t& index, const std::function<void(size_t)>*& job);
    void runParts(uint64_t generation);

    const std::chrono::microseconds keepAwake_;
    std::mutex busy_;  // held by the job that uses the threads
    std::mutex lock_;  // guards what follows
    std::condition_variable wake_, done_;
    bool stop_ = false;
    uint64_t generation_ = 0;  // counts the jobs handed to the threads
    // generation_ as it is written, or ~0 once the pool stops: read by watching helpers.
    std::atomic<uint64_t> handedOut_{0};
    const std::function<void(size_t)>* job_ = nullptr;
    size_t parts_ = 0, next_ = 0, pending_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;
};

}  // namespace korvan::threads
