/*
 * Checks the start values and ageing of the own-ship records and the way copies of them are
 * published to readers. The tests share the global records and the current snapshot, so each one
 * resets the records before it relies on them. The last test runs a reader thread against a
 * publishing loop.
 */
#include "sentences/ownship/OwnShipSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace korvan::sentences {
namespace {

TEST(OwnShip, StartValues) {
    OwnShipSensors.heading = 99.0f;
    PositionSensors[1].quality = 3;
    InitOwnShipSensors();
    EXPECT_FLOAT_EQ(OwnShipSensors.heading, 0.0f);
    EXPECT_FLOAT_EQ(OwnShipSensors.trueWindSpeed, -1.0f);
    EXPECT_EQ(OwnShipSensors.speedThroughWaterAge, -1);
    EXPECT_EQ(OwnShipSensors.sternTransverseGroundSpeedAge, -1);
    EXPECT_EQ(PositionSensors[1].quality, 0);
    // Three passes take 2 to 1, 0 and 0, while the -1 age is not touched.
    OwnShipSensors.depthAge = 2;
    CountDownOwnShipAges();
    CountDownOwnShipAges();
    CountDownOwnShipAges();
    EXPECT_EQ(OwnShipSensors.depthAge, 0);
    EXPECT_EQ(OwnShipSensors.speedThroughWaterAge, -1);
}

TEST(OwnShip, ASnapshotIsOneTicksValuesAndStaysWhileHeld) {
    InitOwnShipSensors();
    OwnShipSensors.heading = 10.0f;
    PublishOwnShipSnapshot();
    const auto held = CurrentOwnShipSnapshot();
    OwnShipSensors.heading = 20.0f;
    EXPECT_FLOAT_EQ(CurrentOwnShipSnapshot()->sensors.heading, 10.0f) << "not before the next publication";
    // held still refers to the first copy, so this publication has to fill another object instead
    // of overwriting it.
    PublishOwnShipSnapshot();
    EXPECT_FLOAT_EQ(CurrentOwnShipSnapshot()->sensors.heading, 20.0f);
    EXPECT_FLOAT_EQ(held->sensors.heading, 10.0f);
    EXPECT_EQ(CurrentOwnShipSnapshot()->tick, held->tick + 1);
}

TEST(OwnShip, ReadersOnOtherThreadsNeverSeeTwoTicksMixed) {
    InitOwnShipSensors();
    // Start from a snapshot of this test (not one an earlier test left behind).
    OwnShipSensors.heading = 0.0f;
    PositionSensors[0].courseOverGround = 0.0f;
    PublishOwnShipSnapshot();
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::jthread reader([&] {
        while (!stop) {
            // Both values come from this one pointer; two calls could straddle a publication and
            // rightly differ.
            const auto s = CurrentOwnShipSnapshot();
            // The main thread writes the same tick number into both values.
            if (s->sensors.heading != s->positions[0].courseOverGround) ++mixed;
        }
    });
    for (int tick = 1; tick <= 20000; ++tick) {
        // Whole numbers below 360 are exact in a float, so the reader can compare with !=.
        OwnShipSensors.heading = static_cast<float>(tick % 360);
        PositionSensors[0].courseOverGround = static_cast<float>(tick % 360);
        PublishOwnShipSnapshot();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace korvan::sentences
