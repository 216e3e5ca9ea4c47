/*
 * Checks the entry arithmetic without a window: EBL positions and typed bearings end within 0 to
 * 359.9 degrees, and VRM ranges stay in nautical miles even when metres are entered.
 */
#include "mainwindow/navtools/BearingRangeEntry.h"

#include <gtest/gtest.h>

namespace korvan::mainwindow::navtools {
namespace {

TEST(BearingRangeEntryTest, TheEblStaysWithinTheCircle)
{
    // Positions count tenths of a degree; 3600 is held at 359.9, not wrapped to 0.
    EXPECT_DOUBLE_EQ(EblBearingOfPosition(3600), 359.9);
    EXPECT_DOUBLE_EQ(EblBearingOfPosition(-5), 0.0);
    EXPECT_NEAR(EblBearingOfPosition(1234), 123.4, 1e-9);
    EXPECT_NEAR(EblBearingTyped(12.36), 12.4, 1e-9);
    EXPECT_DOUBLE_EQ(EblBearingTyped(-3), 0.0);
    EXPECT_DOUBLE_EQ(EblBearingTyped(400), 359.9);
}

TEST(BearingRangeEntryTest, TheVrmStepGrowsWithTheRange)
{
    // Going up, the 0.01 NM step becomes 0.1 at 24 NM; in metres, 2.0 NM steps by 100 / 1852 NM.
    const struct {
        double from;
        bool up, metres;
        double to;
    } cases[] = {
        {23.99, true, false, 24.00}, {24.00, true, false, 24.10}, {240.0, true, false, 241.0}, {0.5, false, false, 0.49},
        {0.05, true, true, 0.05 + 1 / 1852.0}, {0.5, true, true, 0.5 + 10 / 1852.0}, {2.0, false, true, 2.0 - 100 / 1852.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(VrmStep(c.from, c.up, c.metres), c.to, 1e-9) << c.from;
}

TEST(BearingRangeEntryTest, TypedRangesInTheirUnit)
{
    // 1500 / 1852 = 0.80994 NM; the last flag makes the number kilometres.
    EXPECT_NEAR(VrmTyped(1500, true, false), 0.80994, 1e-5);
    EXPECT_NEAR(VrmTyped(1.5, true, true), 0.80994, 1e-5);
    EXPECT_DOUBLE_EQ(VrmTyped(3.2, false, false), 3.2);
    EXPECT_DOUBLE_EQ(VrmTyped(-1, false, false), 0.0);
}

}  // namespace
}  // namespace korvan::mainwindow::navtools
