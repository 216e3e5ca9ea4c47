#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "targets/radar/RasterWorkers.h"

namespace korvan::targets {
namespace {

// Every job runs each part once, each on its own thread (part 0 on the caller's), job after job
// on the same helpers; without helpers the caller runs the only part.
TEST(RasterWorkers, EveryPartRunsOnceOnItsOwnThread)
{
    for (const int helpers : {0, 3}) {
        RasterWorkers workers(helpers, 0);
        ASSERT_EQ(workers.parts(), helpers + 1);
        std::vector<std::thread::id> firstThreads;
        for (int job = 0; job < 50; ++job) {
            std::vector<std::thread::id> threads(size_t(workers.parts()));
            std::vector<std::atomic<int>> runs(size_t(workers.parts()));
            workers.Run([&](int part) {
                threads[size_t(part)] = std::this_thread::get_id();
                ++runs[size_t(part)];
            });
            for (const std::atomic<int>& r : runs) ASSERT_EQ(r.load(), 1) << job;
            EXPECT_EQ(threads[0], std::this_thread::get_id());
            EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), threads.size());
            if (job == 0) firstThreads = threads;
            EXPECT_EQ(threads, firstThreads) << job;
        }
    }
}

// A part that throws does not stop the others; the caller gets the exception once all are done
// and the helpers take the next job.
TEST(RasterWorkers, AFailingPartIsThrownToTheCallerAfterAllAreDone)
{
    RasterWorkers workers(2, 0);
    for (const int failing : {0, 2}) {
        std::atomic<int> finished{0};
        EXPECT_THROW(workers.Run([&](int part) {
            if (part == failing) throw std::runtime_error("part failed");
            ++finished;
        }),
                     std::runtime_error);
        EXPECT_EQ(finished.load(), 2) << failing;
    }
    std::atomic<int> runs{0};
    workers.Run([&](int) { ++runs; });
    EXPECT_EQ(runs.load(), 3);
}

}  // namespace
}  // namespace korvan::targets
