// The conning motion values: the speeds from course, speed and heading change when no sensor
// gives them, the rate of turn from nine one-second heading differences, the smoothed turn rate,
// and that a valid sensor's values are never overwritten.

#include <gtest/gtest.h>

#include <cmath>

#include "navtools/docking/ConningMotion.h"

namespace korvan::navtools {
namespace {

// Runs `seconds` one-second steps of a steady turn of `rate` degrees per second from `start`.
ConningMotionValues SteadyTurn(ConningMotion& motion, double start, double rate, int seconds)
{
    ConningMotionValues v;
    for (int i = 0; i < seconds; ++i) {
        const double heading = std::fmod(start + rate * i + 360.0, 360.0);
        motion.Run({.headingDeg = float(heading), .rateOfTurnAge = 0}, v);
    }
    return v;
}

TEST(ConningMotion, RateOfTurnAndSmoothedRateOfSteadyTurns)
{
    struct Case {
        double rate;        // degrees per second
        double rot;         // degrees per minute, nine differences
        double smoothed;
    };
    const Case cases[] = {{1.0, 54.0, 60.0}, {-1.0, -54.0, -60.0}, {0.1, 5.4, 0.0}, {0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        ConningMotion motion;
        // Start at the heading history's zero, then turn long enough to fill every window.
        const ConningMotionValues v = SteadyTurn(motion, 0.0, c.rate, 40);
        EXPECT_NEAR(v.rateOfTurnDegPerMin, c.rot, 1e-3) << c.rate;
        EXPECT_NEAR(motion.SmoothedTurnRate(), c.smoothed, 1e-3) << c.rate;
    }
}

TEST(ConningMotion, HeadingThroughNorthGivesASmallRate)
{
    ConningMotion motion;
    SteadyTurn(motion, 0.0, 0.0, 30);  // settle at north... then step to 359 and on to 1
    ConningMotionValues v;
    for (float h : {359.0f, 1.0f}) motion.Run({.headingDeg = h}, v);
    EXPECT_NEAR(v.rateOfTurnDegPerMin, 6.0, 1e-3);  // -1 then +2 over the nine differences
    EXPECT_LT(std::fabs(motion.SmoothedTurnRate()), 10.0f);
}

TEST(ConningMotion, SteadyTurnThroughNorthKeepsItsRates)
{
    // The six-heading mean is taken within 180 degrees of the current heading (358, 359, 0, 1,
    // 2 and 3 average 0.5), so a turn through north keeps its smoothed rate without a jump.
    ConningMotion motion;
    const ConningMotionValues v = SteadyTurn(motion, 330.0, 1.0, 60);
    EXPECT_NEAR(motion.SmoothedTurnRate(), 60.0, 1e-3);
    EXPECT_NEAR(v.rateOfTurnDegPerMin, 54.0, 1e-3);
}

TEST(ConningMotion, SensorValuesStayWhileTheirCountersAreValid)
{
    ConningMotion motion;
    ConningMotionValues v{.alongKnots = 7.0f, .bowKnots = 1.5f, .sternKnots = -1.5f, .rateOfTurnDegPerMin = 12.0f};
    const ConningMotionInputs sensors{.headingDeg = 45, .cogDeg = 45, .sogKnots = 10, .alongAge = 10, .bowAge = 1,
                                      .sternAge = 0, .rateOfTurnAge = 20};
    motion.Run(sensors, v);
    EXPECT_FLOAT_EQ(v.alongKnots, 7.0f);
    EXPECT_FLOAT_EQ(v.bowKnots, 1.5f);
    // Computed against the first previous heading, 0: course 45 off the head, a 45 degree turn.
    EXPECT_NEAR(v.sternKnots, 10.0 * std::sin(M_PI / 4) - 100.0 / 1852.0 * (M_PI / 4) * 3600.0, 1e-3);
    EXPECT_FLOAT_EQ(v.rateOfTurnDegPerMin, 12.0f);
    // The sensor goes: its history did not advance while it was valid, so the first computed
    // rate compares the heading with the history's zero.
    motion.Run({.headingDeg = 45, .cogDeg = 45, .sogKnots = 10, .rateOfTurnAge = 0}, v);
    EXPECT_NEAR(v.rateOfTurnDegPerMin, 6.0 * 45.0, 1e-3);
    EXPECT_NEAR(v.alongKnots, 10.0, 1e-4);
}

}  // namespace
}  // namespace korvan::navtools
