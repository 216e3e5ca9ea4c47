// The PC clock of the sentence layer in the offset mode that development and test machines run:
// a set time is what the clock reads from then on, and the machine's clock stays as it was.

#include <gtest/gtest.h>

#include <ctime>

#include "sentences/SystemUtcClock.h"

namespace korvan::sentences {
namespace {

TEST(SystemUtcClock, InOffsetModeASetTimeIsReadBackAndTheMachinesClockIsLeftAlone)
{
    SystemUtcClock clock(win::ClockMode::Offset);
    const std::time_t before = std::time(nullptr);
    EXPECT_LE(std::abs(UtcSeconds(clock.ReadUtcClock()) - before), 2);

    const UtcClockTime old{2019, 3, 31, 22, 59, 50, 0};
    ASSERT_TRUE(clock.SetUtcClock(old));
    const UtcClockTime read = clock.ReadUtcClock();
    EXPECT_LE(std::abs(UtcSeconds(read) - UtcSeconds(old)), 2) << read.year << "-" << read.month << "-" << read.day;
    EXPECT_LE(std::abs(std::time(nullptr) - before), 60) << "the machine's clock did not move";
    // Another clock of the program reads the machine's time again.
    EXPECT_LE(std::abs(UtcSeconds(SystemUtcClock(win::ClockMode::Offset).ReadUtcClock()) - std::time(nullptr)), 2);
}

}  // namespace
}  // namespace korvan::sentences
