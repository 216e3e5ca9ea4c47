#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <barrier>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/threads/PartPool.h"

namespace korvan::threads {
namespace {

// Jobs one after the other, with helpers that sleep at once and with helpers kept awake (that
// take the next job while they watch for it).
TEST(PartPool, EveryPartRunsOnceOnTheCallerAndThePoolsThreads)
{
    for (const auto keepAwake : {std::chrono::microseconds(0), std::chrono::microseconds(20000)})
    for (const size_t helpers : {0, 1, 3}) {
        SCOPED_TRACE(::testing::Message() << helpers << " helpers, kept awake " << keepAwake.count() << " us");
        PartPool pool(helpers, 0, keepAwake);
        EXPECT_EQ(pool.threads(), helpers + 1);
        for (const size_t parts : {0, 1, 3, 16, 2, 5}) {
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
    PartPool pool(1, niceness, std::chrono::microseconds(0));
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

// Helpers watching for the next job leave when the pool ends, not when their watch would end.
TEST(PartPool, APoolEndsWhileItsHelpersAreKeptAwake)
{
    const auto made = std::chrono::steady_clock::now();
    {
        PartPool pool(3, 0, std::chrono::hours(1));
        std::atomic<int> ran{0};
        pool.run(8, [&](size_t) { ++ran; });
        EXPECT_EQ(ran, 8);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - made, std::chrono::minutes(10));
}

TEST(PartPool, AFailingPartLetsTheOthersRunAndIsRethrown)
{
    for (const size_t helpers : {0, 3}) {
        SCOPED_TRACE(helpers);
        PartPool pool(helpers, 0, std::chrono::microseconds(0));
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
    PartPool pool(1, 0, std::chrono::microseconds(0));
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

}  // namespace
}  // namespace korvan::threads
