/*
 * Exercises events, critical sections and named mutexes within one process, with a second thread
 * where exclusion or waking needs one. Zero timeouts ask whether a signal is pending without
 * waiting, and the mutex tests with a folder keep their lock files in a temporary one.
 */
#include "platform/win/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/TestSupport.h"

namespace korvan::win {
namespace {

using namespace std::chrono_literals;

TEST(Sync, AutoResetEventCollapsesSignals) {
    AutoResetEvent ev("SORNA_ComOutReadyEvent");
    ev.Set();
    ev.Set();
    EXPECT_EQ(ev.Wait(0ms), WaitResult::Signalled);
    EXPECT_EQ(ev.Wait(20ms), WaitResult::Timeout);
}

TEST(Sync, AutoResetEventWakesAWaitingThread) {
    AutoResetEvent ev;
    std::atomic<int> wakes{0};
    std::jthread waiter([&] {
        if (ev.Wait(5000ms) == WaitResult::Signalled) ++wakes;
    });
    // Gives the waiter time to block; should Set still come first, the flag keeps the signal and
    // the result is the same.
    std::this_thread::sleep_for(20ms);
    ev.Set();
    waiter.join();
    EXPECT_EQ(wakes.load(), 1);
    // The waiter used up the signal as it left, so none remains.
    EXPECT_EQ(ev.Wait(0ms), WaitResult::Timeout);
}

TEST(Sync, ManualResetEventStaysSetUntilReset) {
    ManualResetEvent ev("StartEvent");
    EXPECT_EQ(ev.Wait(10ms), WaitResult::Timeout);
    ev.Set();
    EXPECT_EQ(ev.Wait(0ms), WaitResult::Signalled);
    EXPECT_EQ(ev.Wait(0ms), WaitResult::Signalled);
    ev.Reset();
    EXPECT_FALSE(ev.IsSet());
    EXPECT_EQ(ev.Wait(10ms), WaitResult::Timeout);
}

TEST(Sync, CriticalSectionIsReentrantAndExcludesOtherThreads) {
    CriticalSection cs;
    CriticalSectionLock outer(cs);
    {
        CriticalSectionLock inner(cs);  // same thread: no deadlock
        std::scoped_lock again(cs);
    }
    bool otherGotIt = true;
    // Needs another thread, since the owner may always re-enter. The flag starts as true, so the
    // test fails if the lambda never ran.
    std::jthread([&] { otherGotIt = cs.TryEnter(); if (otherGotIt) cs.Leave(); }).join();
    EXPECT_FALSE(otherGotIt);
}

TEST(Sync, NamedMutexIsHeldUntilReleased) {
    test::TempProgramFolder folder;
    auto first = NamedMutex::TryAcquire("com_sorna_apps_vidorra", folder.path());
    ASSERT_NE(first, nullptr);
    // An flock belongs to the open file description, so a second open conflicts even within the
    // same process.
    EXPECT_EQ(NamedMutex::TryAcquire("com_sorna_apps_vidorra", folder.path()), nullptr);
    EXPECT_NE(NamedMutex::TryAcquire("another", folder.path()), nullptr);
    first.reset();
    // The unnamed result is destroyed at the end of the statement, which frees the lock again.
    EXPECT_NE(NamedMutex::TryAcquire("com_sorna_apps_vidorra", folder.path()), nullptr);
    EXPECT_EQ(NamedMutex::TryAcquire("../escape", folder.path()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.lock"));
}

TEST(Sync, NamedMutexInTheRuntimeFolder) {
    auto held = NamedMutex::TryAcquire("korvan_sync_test");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(NamedMutex::TryAcquire("korvan_sync_test"), nullptr);
}

}  // namespace
}  // namespace korvan::win
