/*
 * Exercises the per-slot sensor countdown through a recorded status hook and the shared
 * core::SensorTimeouts array. Setting a slot to a positive time reports it available, counting
 * down reports it lost, and a counter at -1 is left alone. The array and the hooks are global, so
 * the fixture puts both into a known state before each test.
 */
#include "sentences/input/SensorTimeouts.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/GlobalState.h"
#include "sentences/test/TestProgram.h"

namespace korvan::sentences {
namespace {

struct Hooked : ::testing::Test {
    std::vector<std::pair<int, bool>> states;
    void SetUp() override {
        TestHooks() = {};
        TestHooks().setSensorState = [this](int slot, bool ok) { states.push_back({slot, ok}); };
        // With every slot at -1, no slot but the one a test sets can report.
        core::SensorTimeouts.fill(-1);
    }
    void TearDown() override { TestHooks() = {}; }
};

TEST_F(Hooked, RefreshReportsAvailableAndTheCountdownReportsLost) {
    SetSensorTimeout(kTimeoutDepth, 2);
    EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{12, true}}));
    states.clear();
    // The counter goes 2, 1, 0, and the mask returned for the step to 0 has bit 12 set.
    EXPECT_EQ(CountDownSensorTimeouts(), 0u);
    EXPECT_EQ(CountDownSensorTimeouts(), 1u << 12);  // reached exactly 0: its clean-up runs
    EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{12, false}}));
    CountDownSensorTimeouts();
    EXPECT_EQ(core::SensorTimeouts[12], -1);
    states.clear();
    CountDownSensorTimeouts();
    EXPECT_TRUE(states.empty()) << "a counter at -1 stays there, unsupervised";
}

TEST_F(Hooked, ZeroSecondsSetsTheCounterWithoutReportingAvailable) {
    SetSensorTimeout(kTimeoutWind, 0);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(core::SensorTimeouts[kTimeoutWind], 0);
    CountDownSensorTimeouts();
    EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{kTimeoutWind, false}}));
    // Slots 24 and -1 are refused without a report, so the one earlier entry remains.
    SetSensorTimeout(24, 10);
    SetSensorTimeout(-1, 10);
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(Hooked, StartValues) {
    // A fill value that the reset does not use shows which slots it leaves alone, here slot 21.
    core::SensorTimeouts.fill(7);
    ResetSensorTimeouts();
    EXPECT_EQ(core::SensorTimeouts[0], -1);
    EXPECT_EQ(core::SensorTimeouts[17], 1);
    EXPECT_EQ(core::SensorTimeouts[19], 1);
    EXPECT_EQ(core::SensorTimeouts[20], -1);
    EXPECT_EQ(core::SensorTimeouts[21], 7);
}

}  // namespace
}  // namespace korvan::sentences
