#pragma once
// The helpers of the radar's draw thread: a few threads, made once with their owner and kept,
// that each take one part of a job while the calling thread takes part 0. The job's parts run
// at once and the call returns when every part is done. One caller at a time.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvan::targets {

class RasterWorkers {
public:
    // `helpers` threads beside the caller (0: every job runs on the caller alone), each at the
    // scheduling niceness `niceness` (0 .. 19; 0 keeps the owner's).
    RasterWorkers(int helpers, int niceness);
    ~RasterWorkers();  // ends the helpers and waits for them
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // How many parts every job has: the helpers and the caller.
    int parts() const { return int(helpers_.size()) + 1; }

    // Runs job(part) for every part 0 .. parts() - 1, each part on its own thread (part 0 on
    // the caller's), and returns when all are done. When parts throw, the first exception caught
    // is thrown here after all are done.
    void Run(const std::function<void(int part)>& job);

    // The helpers a draw thread takes on this machine: up to three, so that beside them and the
    // draw thread a core stays free (none on two cores or fewer).
    static int HelpersForThisMachine();

private:
    void Serve(int part, int niceness);

    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;  // under lock_
    uint64_t round_ = 0;                             // under lock_: the job's number
    int pending_ = 0;                                // under lock_: helpers still at the job
    std::exception_ptr failure_;                     // under lock_
    bool ending_ = false;                            // under lock_
    std::vector<std::jthread> helpers_;
};

}  // namespace korvan::targets
