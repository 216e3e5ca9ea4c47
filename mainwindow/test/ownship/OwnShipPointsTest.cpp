#include "mainwindow/ownship/OwnShipPoints.h"

#include <gtest/gtest.h>

#include <numbers>

namespace korvan::mainwindow::loop {
namespace {

// A nautical mile in degrees of latitude, near enough: on the ellipsoid a minute of latitude at
// 50 degrees is 0.1 % longer than the nautical mile.
constexpr double kNmInDegLat = 1.0 / 60.0;
constexpr double kNear = 2e-3;  // relative

TEST(OwnShipPointsTest, SensorPointsAreAdvancedOnlyAboveOneKnot)
{
    const ChartPosition fix{50.0, 5.0};
    EXPECT_EQ(SensorDisplayPoint(fix, 0.0, 1.0, false), fix);  // exactly 1 knot: as it is
    // 36 knots north: 0.5 s is 0.005 NM, 1.5 s 0.015 NM.
    EXPECT_NEAR(SensorDisplayPoint(fix, 0.0, 36.0, false).latitudeDeg - 50.0, 0.005 * kNmInDegLat, 0.005 * kNmInDegLat * kNear);
    EXPECT_NEAR(SensorDisplayPoint(fix, 0.0, 36.0, true).latitudeDeg - 50.0, 0.015 * kNmInDegLat, 0.015 * kNmInDegLat * kNear);
}

TEST(OwnShipPointsTest, TheReferencePointLiesTheAntennaOffsetAway)
{
    const ChartPosition sensor{50.0, 5.0};
    // Offset angle 0 on course 180: the point moves 0.01 NM along the course.
    const ChartPosition ahead = ReferencePoint(sensor, 180.0, {0.01f, 0.0f});
    EXPECT_NEAR(ahead.latitudeDeg - 50.0, -0.01 * kNmInDegLat, 0.01 * kNmInDegLat * kNear);
    // Angle 90 degrees (starboard) on course 90: towards north.
    const ChartPosition abeam = ReferencePoint(sensor, 90.0, {0.01f, float(std::numbers::pi / 2)});
    EXPECT_NEAR(abeam.latitudeDeg - 50.0, 0.01 * kNmInDegLat, 0.01 * kNmInDegLat * kNear);
    EXPECT_NEAR(abeam.longitudeDeg, 5.0, 1e-7);
    // At latitude 0 (no position) the sensor point itself.
    EXPECT_EQ(ReferencePoint({0.0, 5.0}, 90.0, {0.01f, 0.0f}), (ChartPosition{0.0, 5.0}));
}

TEST(OwnShipPointsTest, TurnVector)
{
    const struct {
        bool curved;
        double rot, seconds;
        double angle, course;
    } cases[] = {
        {true, 30.0, 60.0, 15.0, 100.0},    // 30 x 60 / 120 on the display course
        {true, -30.0, 60.0, -15.0, 100.0},  // to port the same
        {true, 30.0, 600.0, 15.0, 100.0},   // the check time counts at most 60 s
        {true, 200.0, 60.0, 45.0, 100.0},   // limited to 45
        {true, 0.05, 60.0, 0.0, 90.0},      // no turn: straight on COG
        {false, 30.0, 60.0, 0.0, 90.0},     // the vector is not curved
    };
    for (const auto& c : cases) {
        const TurnVector t = TurnVectorFor(c.curved, c.rot, c.seconds, 100.0, 90.0);
        EXPECT_DOUBLE_EQ(t.angleDeg, c.angle) << c.rot;
        EXPECT_DOUBLE_EQ(t.courseDeg, c.course) << c.rot;
    }
}

}  // namespace
}  // namespace korvan::mainwindow::loop
