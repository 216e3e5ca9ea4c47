/*
 * Checks that PaintPool::run calls the job once for each part, on the caller and the pool's
 * threads, and comes back only when the parts are done. Further tests cover a job that throws and
 * a call made while another holds the pool, where a promise and a future on each side fix the
 * order of the two threads. The last test checks the bandEdges form that takes a plain height
 * instead of the work of each row.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "outside/chartengine/draw/bands/FrameBands.h"
#include "outside/chartengine/draw/bands/PaintPool.h"

namespace ce {
namespace {

TEST(PaintPool, EveryPartOnceOnTheCallerAndThePoolsThreads)
{
    for (size_t painters : {1, 2, 4}) {
        SCOPED_TRACE(painters);
        PaintPool pool(painters);
        EXPECT_EQ(pool.painters(), painters);
        for (size_t parts : {0, 1, 3, 16}) {
            std::vector<std::atomic<int>> runs(parts);
            std::mutex lock;
            std::set<std::thread::id> threads;
            pool.run(parts, [&](size_t part) {
                // Parts may run at the same time: the counters are atomic, but the set needs the
                // lock.
                ++runs[part];
                std::lock_guard g(lock);
                threads.insert(std::this_thread::get_id());
            });
            for (size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i], 1) << i;
            // An upper bound only, as one thread may take several parts. The caller counts as a
            // painter, so a pool of one runs everything on the calling thread.
            EXPECT_LE(threads.size(), painters);
            if (painters == 1 && parts > 0) {
                EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
            }
        }
    }
}

TEST(PaintPool, AFailingPartLetsTheOthersRunAndIsRethrown)
{
    PaintPool pool(3);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.run(8,
                          [&](size_t part) {
                              // Counted before the throw, so the failing part is included in the
                              // 8.
                              ++ran;
                              if (part == 2) throw std::runtime_error("part 2");
                          }),
                 std::runtime_error);
    EXPECT_EQ(ran, 8);
    pool.run(2, [&](size_t) { ++ran; });  // the pool still serves
    EXPECT_EQ(ran, 10);
}

TEST(PaintPool, ASecondFrameWhileThePoolIsBusyIsPaintedOnItsOwnThread)
{
    PaintPool pool(2);
    std::promise<void> started, secondDone;
    std::shared_future<void> second = secondDone.get_future().share();
    std::thread first([&] {
        pool.run(2, [&](size_t part) {
            // Only part 0 signals, because setting a promise twice throws.
            if (part != 0) return;
            started.set_value();
            second.wait();  // held until the second frame is painted
        });
    });
    started.get_future().wait();
    std::set<std::thread::id> threads;
    // Part 0 still holds the pool here. If this call waited for it, neither would finish, since
    // `secondDone` is set only afterwards.
    pool.run(3, [&](size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    secondDone.set_value();
    first.join();
}

TEST(FrameBands, BandsOfAboutEqualHeightNoneLowerThanAsked)
{
    struct Row {
        const char* legend;
        int height, count, least;
        std::vector<int> edges;
    } rows[] = {
        {"four bands", 1024, 4, 64, {0, 256, 512, 768, 1024}},
        {"uneven rows", 10, 3, 1, {0, 3, 6, 10}},
        {"too low for all", 200, 8, 64, {0, 66, 133, 200}},
        {"lower than one band", 30, 4, 64, {0, 30}},
        {"no rows", 0, 4, 64, {0, 0}},
    };
    // 30 / 64 is 0, yet one band remains, {0, 30}; no rows give one empty band, {0, 0}.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(bandEdges(row.height, row.count, row.least), row.edges);
    }
}

}  // namespace
}  // namespace ce
