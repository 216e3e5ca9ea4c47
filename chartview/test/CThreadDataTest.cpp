// The thread record of a view's check worker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdio>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "chartview/CThreadData.h"

namespace korvan::chartview::test {
namespace {

TEST(CThreadDataRecord, StartsOnceAndAStopWithoutAWorkerSaysSo)
{
    CThreadData record;
    EXPECT_FALSE(record.StopThread()) << "never started";
    std::atomic<int> passes{0};
    ASSERT_TRUE(record.StartThread([&] {
        while (record.WaitForWork()) ++passes;
    }));
    EXPECT_FALSE(record.StartThread([] {})) << "a second start starts nothing";
    // The event starts set: the first wait returns at once, the second waits the period.
    while (passes.load() == 0) QThread::msleep(1);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(record.StopThread());
    EXPECT_LT(t.elapsed(), 1000) << "a waiting worker ends at once";
    EXPECT_FALSE(record.running());
}

// A system that gives no thread: the start answers false and leaves the record stopped, so a
// later start may try again. Run in a child process whose address space has no room left for a
// thread's stack.
TEST(CThreadDataRecord, AStartTheSystemRefusesAnswersFalseAndLeavesTheRecordStopped)
{
    enum : int { kRefused = 0, kStarted = 1, kLeftRunning = 2, kLimitNotHeld = 3, kThrew = 4 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0) _exit(kLimitNotHeld);
        constexpr rlim_t kRoomLeft = 2u << 20;  // enough for small allocations, not for a stack
        const rlim_t size = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + kRoomLeft;
        const rlimit room{size, size};
        setrlimit(RLIMIT_AS, &room);
        // New stacks larger than any the earlier threads left for reuse.
        pthread_attr_t large;
        pthread_attr_init(&large);
        pthread_attr_setstacksize(&large, size_t(256) << 20);
        pthread_setattr_default_np(&large);
        pthread_t probe;
        if (pthread_create(&probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0) {
            pthread_join(probe, nullptr);
            _exit(kLimitNotHeld);  // the limit does not hold here
        }
        CThreadData record;
        bool started = false;
        try {
            started = record.StartThread([] {});
        } catch (...) {
            _exit(kThrew);
        }
        _exit(started ? kStarted : record.running() ? kLeftRunning : kRefused);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kLimitNotHeld) GTEST_SKIP() << "threads are still made under the address-space limit";
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
}

// A worker that waits for the window thread ends while the window thread stops it: the stop
// goes on handling the events posted to the window thread.
TEST(CThreadDataRecord, AStopOnTheWindowThreadHandlesWhatTheWorkerPostsToIt)
{
    CThreadData record;
    QObject windowThreadContext;
    std::atomic<bool> answered{false}, asked{false};
    ASSERT_TRUE(record.StartThread([&] {
        QMetaObject::invokeMethod(&windowThreadContext, [&] { answered = true; }, Qt::QueuedConnection);
        asked = true;
        QElapsedTimer t;
        t.start();
        while (!answered && t.elapsed() < 20000) QThread::msleep(1);
    }));
    while (!asked) QThread::msleep(1);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(record.StopThread());
    EXPECT_TRUE(answered.load());
    EXPECT_LT(t.elapsed(), 5000);
}

// An event handled by the window thread while its stop waits for the worker (a check asked for by
// a timer) starts no worker: the stop would wait for that one, which waits for requests, for ever.
TEST(CThreadDataRecord, NothingStartsTheWorkerAgainWhileAStopWaitsForIt)
{
    CThreadData record;
    QObject windowThreadContext;
    std::atomic<bool> entered{false}, restarted{false};
    ASSERT_TRUE(record.StartThread([&] {
        while (record.running()) QThread::msleep(1);
        QMetaObject::invokeMethod(
            &windowThreadContext,
            [&] {
                entered = true;
                QThread::msleep(50);  // the stopped worker has ended meanwhile
                // Without its stop this worker would wait 3 s.
                restarted = record.StartThread([&] {
                    QElapsedTimer t;
                    t.start();
                    while (record.running() && t.elapsed() < 3000) QThread::msleep(1);
                });
            },
            Qt::QueuedConnection);
        while (!entered) QThread::msleep(1);
    }));
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(record.StopThread());
    EXPECT_TRUE(entered.load());
    EXPECT_FALSE(restarted.load()) << "no worker started during the stop";
    EXPECT_FALSE(record.running());
    EXPECT_LT(t.elapsed(), 2000);
}

// A worker that asks the window thread for something only after 10 s of stopping still gets
// its answer: the stop never waits for it without handling the window thread's events.
TEST(CThreadDataRecord, AStopGoesOnHandlingEventsForAWorkerLongerThanTenSeconds)
{
    CThreadData record;
    QObject windowThreadContext;
    std::atomic<bool> answered{false};
    ASSERT_TRUE(record.StartThread([&] {
        while (record.running()) QThread::msleep(1);
        QThread::msleep(10500);
        QMetaObject::invokeMethod(&windowThreadContext, [&] { answered = true; }, Qt::QueuedConnection);
        QElapsedTimer t;
        t.start();
        while (!answered && t.elapsed() < 15000) QThread::msleep(1);
    }));
    EXPECT_TRUE(record.StopThread());
    EXPECT_TRUE(answered.load());
}

}  // namespace
}  // namespace korvan::chartview::test
