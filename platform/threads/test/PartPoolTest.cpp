#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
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

// The CPU time of the whole process so far (all its threads).
std::chrono::nanoseconds processCpu()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// A program held to some processors (taskset, a cpuset) sizes its pools to those, not to the
// machine: threads beyond them would only take turns on the same processors. Each case runs on a
// thread of its own, held to the first one or two processors the test may use.
TEST(PartPool, HelpersAreCountedFromTheProcessorsTheProgramMayUse)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(PartPool::processorsForThisProcess(), size_t(CPU_COUNT(&allowed)));
    std::vector<int> processors;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &allowed)) processors.push_back(i);
    struct Case {
        size_t held, keepFree, most, helpers;
    };
    for (const Case c : {Case{1, 0, 8, 1}, Case{1, 1, 8, 0}, Case{2, 0, 8, 2}, Case{2, 1, 8, 1}, Case{2, 2, 8, 0}, Case{2, 0, 1, 1}}) {
        if (c.held > processors.size()) continue;
        SCOPED_TRACE(testing::Message() << c.held << " processors, " << c.keepFree << " kept free, at most " << c.most);
        size_t counted = 0, helpers = 0;
        std::thread([&] {
            cpu_set_t held;
            CPU_ZERO(&held);
            for (size_t i = 0; i < c.held; ++i) CPU_SET(processors[i], &held);
            if (sched_setaffinity(0, sizeof held, &held) != 0) return;
            counted = PartPool::processorsForThisProcess();
            helpers = PartPool::helpersForThisMachine(c.keepFree, c.most);
        }).join();
        EXPECT_EQ(counted, c.held);
        EXPECT_EQ(helpers, c.helpers);
    }
}

TEST(PartPool, EveryPartRunsOnceOnTheCallerAndThePoolsThreads)
{
    for (const size_t helpers : {0, 1, 3}) {
        SCOPED_TRACE(::testing::Message() << helpers << " helpers");
        PartPool pool(helpers, 0);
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

// Jobs one right after the other, each needing a given number of threads at once: every part
// waits until all of the job's parts have begun. A job of fewer parts wakes fewer helpers, and
// those left asleep join the later jobs that need them; a wake lost or short leaves a job's
// parts waiting for a thread that never comes.
TEST(PartPool, BackToBackJobsWakeAsManyHelpersAsTheyNeed)
{
    PartPool pool(3, 0);
    constexpr auto kPatience = std::chrono::seconds(20);
    int unmet = 0;
    for (int job = 0; job < 300; ++job) {
        const size_t parts = std::vector<size_t>{4, 2, 3, 4, 4, 2}[size_t(job) % 6];
        std::atomic<size_t> begun{0};
        std::atomic<int> missed{0};
        pool.run(parts, [&](size_t) {
            ++begun;
            const auto until = std::chrono::steady_clock::now() + kPatience;
            while (begun.load() < parts)
                if (std::chrono::steady_clock::now() > until) return void(++missed);
                else std::this_thread::yield();
        });
        unmet += missed.load() > 0;
    }
    EXPECT_EQ(unmet, 0);
}

// Helpers between jobs sleep: they cost no processor time, and the pool ends while they sleep,
// as it does when no job ever came.
TEST(PartPool, HelpersBetweenJobsSleepAndThePoolEndsWhileTheyDo)
{
    {
        PartPool unused(3, 0);
    }
    PartPool pool(3, 0);
    std::atomic<int> ran{0};
    pool.run(8, [&](size_t) { ++ran; });
    EXPECT_EQ(ran, 8);
    const auto before = processCpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(processCpu() - before, std::chrono::milliseconds(20));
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

}  // namespace
}  // namespace korvan::threads
