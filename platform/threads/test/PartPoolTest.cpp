#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/threads/PartPool.h"

namespace korvan::threads {
namespace {

TEST(PartPool, EveryPartRunsOnceOnTheCallerAndThePoolsThreads)
{
    for (const size_t helpers : {0, 1, 3}) {
        SCOPED_TRACE(helpers);
        PartPool pool(helpers, 0);
        EXPECT_EQ(pool.threads(), helpers + 1);
        for (const size_t parts : {0, 1, 3, 16}) {
            std::vector<std::atomic<int>> runs(parts);
            std::mutex lock;
            std::set<std::thread::id> threads;
            pool.run(parts, [&](size_t part) {
                ++runs[part];
                std::lock_guard g(lock);
                threads.insert(std::this_thread::get_id());
            });
            for (size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i], 1) << i;
            EXPECT_LE(threads.size(), pool.threads());
            if (helpers == 0 && parts > 0) {
                EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
            }
        }
    }
}

// Two parts that each wait for the other run at once, one of them on the helper, at the
// niceness the pool was made with.
TEST(PartPool, PartsRunAtOnceAndTheHelpersAtTheirNiceness)
{
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const int niceness = std::min(own + 5, 19);
    PartPool pool(1, niceness);
    std::barrier meet(2);
    std::mutex lock;
    std::vector<int> helperNiceness;
    const pid_t caller = gettid();
    pool.run(2, [&](size_t) {
        meet.arrive_and_wait();
        const bool onHelper = gettid() != caller;
        std::lock_guard g(lock);
        if (onHelper) helperNiceness.push_back(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
    });
    EXPECT_EQ(helperNiceness, std::vector{niceness});
}

TEST(PartPool, AFailingPartLetsTheOthersRunAndIsRethrown)
{
    for (const size_t helpers : {0, 3}) {
        SCOPED_TRACE(helpers);
        PartPool pool(helpers, 0);
        std::atomic<int> ran{0};
        EXPECT_THROW(pool.run(8,
                              [&](size_t part) {
                                  ++ran;
                                  if (part == 2) throw std::runtime_error("part 2");
                              }),
                     std::runtime_error);
        EXPECT_EQ(ran, 8);
        pool.run(2, [&](size_t) { ++ran; });  // the pool still serves
        EXPECT_EQ(ran, 10);
    }
}

TEST(PartPool, ASecondJobWhileThePoolIsBusyRunsOnItsCallersThread)
{
    PartPool pool(1, 0);
    std::promise<void> started, secondDone;
    std::shared_future<void> second = secondDone.get_future().share();
    std::thread first([&] {
        pool.run(2, [&](size_t part) {
            if (part != 0) return;
            started.set_value();
            second.wait();  // held until the second job is done
        });
    });
    started.get_future().wait();
    std::set<std::thread::id> threads;
    pool.run(3, [&](size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    secondDone.set_value();
    first.join();
}

// A begun job's parts run while its caller goes on (here: its parts wait for the caller to let
// them finish), wait() takes the rest onto the caller, and a part's failure comes out of wait().
TEST(PartPool, ABegunJobRunsWhileItsCallerGoesOn)
{
    PartPool pool(3, 0);
    std::latch release(1);
    std::vector<std::atomic<int>> runs(6);
    PartPool::Begun job(pool, runs.size(), [&](size_t part) {
        release.wait();
        ++runs[part];
        if (part == 4) throw std::runtime_error("part 4");
    });
    for (const std::atomic<int>& r : runs) EXPECT_EQ(r, 0);
    release.count_down();
    EXPECT_THROW(job.wait(), std::runtime_error);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
    job.wait();  // waited for once: nothing more to rethrow
    std::atomic<int> ran{0};
    pool.run(4, [&](size_t) { ++ran; });  // the pool serves the next job
    EXPECT_EQ(ran, 4);
}

// Without helpers, or while the pool is busy, a begun job runs on its caller at once; the end of
// a job not waited for waits for its parts.
TEST(PartPool, ABegunJobWithoutThreadsRunsAtOnceAndItsEndWaits)
{
    {
        PartPool alone(0, 0);
        std::atomic<int> ran{0};
        PartPool::Begun job(alone, 3, [&](size_t) { ++ran; });
        EXPECT_EQ(ran, 3);
        job.wait();
    }
    PartPool pool(2, 0);
    std::atomic<int> ran{0};
    {
        const PartPool::Begun job(pool, 8, [&](size_t) { ++ran; });
        PartPool::Begun second(pool, 2, [&](size_t) { ran += 100; });  // the pool is busy with the first
        EXPECT_EQ(ran.load() / 100, 2);
    }
    EXPECT_EQ(ran, 208);
}

}  // namespace
}  // namespace korvan::threads
