/*
 * Checks a set of timers numbered 1 to 5, first by firing handlers directly, then through the
 * enabled and interval settings, and last by real expiry on the event loop. Numbers outside that
 * range are ignored or read as 0.
 */
#include "platform/vcl/MultiTimer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <array>

namespace korvan::vcl {
namespace {

TEST(MultiTimer, FiveIndependentTimersEachWithItsHandler) {
    MultiTimer timers;
    // Six slots let the timer number be the index; slot 0 has no timer and must stay 0. No timer
    // is enabled here, so Fire runs a handler regardless.
    std::array<int, 6> fired{};
    for (int n = 1; n <= 5; ++n) timers.SetOnTimer(n, [&fired, n] { ++fired[n]; });
    timers.Fire(3);
    timers.Fire(3);
    timers.Fire(5);
    timers.Fire(0);   // no such timer
    timers.Fire(6);
    EXPECT_EQ(fired, (std::array<int, 6>{0, 0, 0, 2, 0, 1}));
}

TEST(MultiTimer, RunsOnlyWhileEnabledWithAnInterval) {
    MultiTimer timers;
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(timers.Interval(n), 1000);
        EXPECT_FALSE(timers.Enabled(n));
    }
    timers.SetEnabled(3, true);  // the start-up timer keeps the default of 1000 ms
    EXPECT_TRUE(timers.Running(3));
    timers.SetInterval(1, 100);
    EXPECT_FALSE(timers.Running(1));
    timers.SetEnabled(1, true);
    EXPECT_TRUE(timers.Running(1));
    // A zero interval stops the timer but leaves it enabled, so setting 1000 below restarts it
    // without another SetEnabled.
    timers.SetInterval(1, 0);
    EXPECT_FALSE(timers.Running(1));
    EXPECT_TRUE(timers.Enabled(1));
    timers.SetInterval(1, 1000);
    EXPECT_TRUE(timers.Running(1));
    EXPECT_FALSE(timers.Running(2));  // the others are untouched
    timers.SetEnabled(1, false);
    EXPECT_FALSE(timers.Running(1));
    EXPECT_EQ(timers.Interval(1), 1000);
    EXPECT_EQ(timers.Interval(7), 0);
}

TEST(MultiTimer, ExpiryRunsTheHandlerOnTheEventLoop) {
    MultiTimer timers;
    int fast = 0, slow = 0;
    timers.SetOnTimer(2, [&] { ++fast; });
    timers.SetOnTimer(4, [&] { ++slow; });
    timers.SetInterval(2, 5);
    // 60000 ms far outlasts the 5000 ms wait, so any count in `slow` would mean the timers are
    // mixed up.
    timers.SetInterval(4, 60000);
    timers.SetEnabled(2, true);
    timers.SetEnabled(4, true);
    // Waiting for three expiries proves that the timer repeats.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fast >= 3; }, 5000));
    EXPECT_EQ(slow, 0);
}

}  // namespace
}  // namespace korvan::vcl
