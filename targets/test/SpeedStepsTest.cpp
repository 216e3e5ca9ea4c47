/*
 * Checks one up or down step of SpeedStep from each of twelve start speeds.
 */
#include <gtest/gtest.h>

#include "targets/SpeedSteps.h"

namespace korvan::targets {
namespace {

TEST(SpeedSteps, StepsGrowWithTheSpeed) {
    struct Case { double from; bool up; double to; };
    // Going down from 10.0 takes the finer 0.2 to 9.8, while going up takes 1.0 to 11.0.
    const Case cases[] = {{2.0, true, 2.1},    {6.0, true, 6.2},    {10.0, true, 11.0}, {99.0, true, 100.0},
                          {100.0, true, 110.0}, {499.0, true, 499.0}, {5.0, false, 4.9},  {6.0, false, 5.8},
                          {10.0, false, 9.8},   {50.0, false, 49.0},  {101.0, false, 91.0}, {0.0, false, 0.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpeedStep(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
}

}  // namespace
}  // namespace korvan::targets
