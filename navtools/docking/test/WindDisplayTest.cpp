// The docking display's wind: Beaufort force limits, the arrow class, the precision switch at
// 10 and the arrow angles.

#include <gtest/gtest.h>

#include "navtools/docking/WindDisplay.h"

namespace korvan::navtools {
namespace {

// The expected values pin both sides of two Beaufort limits: 32.7 m/s is force 12 but 32.6 is 11,
// and 0.2 is still force 0 while 0.21 is already 1. Negative speeds read 0 in all three units. The
// 1e-9 tolerance also fixes the knot factor at 1.943846, since 10 m/s must give 19.43846.
TEST(WindDisplay, SpeedInEachUnit)
{
    struct Case {
        double metresPerSecond;
        WindUnit unit;
        double shown;
    };
    const Case cases[] = {
        {32.7, WindUnit::Beaufort, 12}, {32.6, WindUnit::Beaufort, 11}, {0.2, WindUnit::Beaufort, 0},
        {0.21, WindUnit::Beaufort, 1},  {-1.0, WindUnit::Beaufort, 0},  {10.0, WindUnit::Knots, 19.43846},
        {-1.0, WindUnit::Knots, 0},     {-1.0, WindUnit::MetresPerSecond, 0}, {7.5, WindUnit::MetresPerSecond, 7.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WindInUnit(c.metresPerSecond, c.unit), c.shown, 1e-9) << c.metresPerSecond << " in " << WindUnitText(c.unit);
}

TEST(WindDisplay, ClassPrecisionAndUnitCycle)
{
    EXPECT_EQ(WindClass(-1), 0);
    EXPECT_EQ(WindClass(4.99), 0);
    // The limit belongs to the higher class, so 5.0 already leaves class 0.
    EXPECT_EQ(WindClass(5.0), 1);
    EXPECT_EQ(WindClass(9.5), 2);
    EXPECT_EQ(WindClass(14.5), 3);
    EXPECT_EQ(WindPrecision(9.99), 1);
    EXPECT_EQ(WindPrecision(10.0), 0);
    EXPECT_EQ(NextWindUnit(WindUnit::MetresPerSecond), WindUnit::Knots);
    EXPECT_EQ(NextWindUnit(WindUnit::Knots), WindUnit::Beaufort);
    EXPECT_EQ(NextWindUnit(WindUnit::Beaufort), WindUnit::MetresPerSecond);
}

TEST(WindDisplay, ArrowAngle)
{
    // With false the results fit the third argument minus the fourth, raised by 360 when negative:
    // 10 - 30 gives 340, and 200 - 30 gives 170.
    EXPECT_DOUBLE_EQ(WindArrowAngle(false, 0, 10, 30), 340);
    // With true the results fit 360 minus the second argument, and a full turn stays 360 and is
    // not folded to 0.
    EXPECT_DOUBLE_EQ(WindArrowAngle(true, 0, 10, 30), 360);
    EXPECT_DOUBLE_EQ(WindArrowAngle(true, 90, 10, 30), 270);
    EXPECT_DOUBLE_EQ(WindArrowAngle(false, 0, 200, 30), 170);
}

}  // namespace
}  // namespace korvan::navtools
