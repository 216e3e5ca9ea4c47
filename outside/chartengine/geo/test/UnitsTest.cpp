/*
 * Checks the conversions between angles and 32-bit integer units, of which 2^32 make a full turn.
 * Longitudes wrap round the circle and latitudes stop at the poles, and both round to the nearest
 * unit. The round trip from units to an angle and back must be exact, and the last test covers
 * rounding to decimals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

// Stands for 180 degrees east and west alike, since +2^31 does not fit a signed 32-bit integer.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Units, DegreesToUnitsWrapsRoundTheCircle)
{
    struct Case {
        double deg;
        int32_t units;
    };
    // One unit is about 8.4e-8 degrees, so 1e-9 rounds to 0. NaN and infinity have no place on the
    // circle and give 0.
    const Case cases[] = {
        {0.0, 0},
        {90.0, 0x40000000},
        {-90.0, -0x40000000},
        {180.0, kMin},
        {-180.0, kMin},
        {360.0, 0},
        {-360.0, 0},
        {370.0, deg2nrm(10.0)},
        {-190.0, deg2nrm(170.0)},
        {85.0, 0x3C71C71C},
        {1e-9, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(deg2nrm(c.deg), c.units) << c.deg;
    EXPECT_EQ(rad2nrm(std::numbers::pi), kMin);
    EXPECT_EQ(rad2nrm(-std::numbers::pi / 2), -0x40000000);
    // Two full turns and a half.
    EXPECT_EQ(rad2nrm(5 * std::numbers::pi), kMin);
    // Far beyond the circle the reduction keeps the result defined.
    EXPECT_EQ(deg2nrm(360.0 * 1e6 + 90.0), 0x40000000);
}

TEST(Units, LatitudesClampAtThePoles)
{
    EXPECT_EQ(latDeg2nrm(95.0), 0x40000000);
    EXPECT_EQ(latDeg2nrm(-100.0), -0x40000000);
    EXPECT_EQ(latDeg2nrm(45.0), 0x20000000);
    // 4 radians are about 229 degrees; wrapped they would become -131, which is no latitude.
    EXPECT_EQ(latRad2nrm(4.0), 0x40000000);
    // The axes are handled separately: a latitude beyond the pole is cut to 90 and does not move
    // the longitude to the opposite meridian.
    const GeoPoint p = toGeoPoint(190.0, 91.0);
    EXPECT_EQ(p.lon, deg2nrm(-170.0));
    EXPECT_EQ(p.lat, 0x40000000);
}

// Units round to the nearest, halves away from zero, as std::llround does: at and beside the
// halves, on both sides of zero, near the poles and the date line and beyond a turn.
TEST(Units, UnitsRoundAsLlround)
{
    // The reference drops whole turns first and then keeps the low 32 bits, so a rounded 2^31
    // becomes the lowest integer. The unsigned casts do this reduction modulo 2^32.
    auto wrapped = [](double units) { return int32_t(uint32_t(uint64_t(std::llround(std::fmod(units, kUnitsPerTurn))))); };
    auto clamped = [](double units) {
        return int32_t(std::llround(std::clamp(units, double(kSouthPoleLat), double(kNorthPoleLat))));
    };
    // The parts include the neighbours of 0.5, because adding 0.5 and taking the floor would
    // wrongly round the double just below 0.5 up to 1.
    for (const double whole : {0.0, 1.0, 2.0, 12345.0, double(0x3FFFFFFF), double(0x7FFFFFFF), 4294967295.0,
                               4294967296.0 * 3 + 7})
        for (const double part : {0.0, 0.25, 0.5, 0.75, std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0)})
            for (const double sign : {1.0, -1.0}) {
                const double deg = sign * (whole + part) / kUnitsPerDegree, rad = sign * (whole + part) / kUnitsPerRadian;
                // The expected value starts from the same product, as dividing and multiplying
                // again need not return the original number exactly.
                EXPECT_EQ(deg2nrm(deg), wrapped(deg * kUnitsPerDegree)) << deg;
                EXPECT_EQ(rad2nrm(rad), wrapped(rad * kUnitsPerRadian)) << rad;
                EXPECT_EQ(latDeg2nrm(deg), clamped(deg * kUnitsPerDegree)) << deg;
                EXPECT_EQ(latRad2nrm(rad), clamped(rad * kUnitsPerRadian)) << rad;
            }
}

TEST(Units, UnitsRoundTripExactly)
{
    // The counter has 64 bits so that the last addition cannot overflow; the stride gives 348
    // samples over the whole range.
    for (int64_t u = kMin; u <= std::numeric_limits<int32_t>::max(); u += 12345677) {
        const auto units = int32_t(u);
        ASSERT_EQ(deg2nrm(nrm2deg(units)), units);
        ASSERT_EQ(rad2nrm(nrm2rad(units)), units);
    }
    EXPECT_DOUBLE_EQ(nrm2deg(kMin), -180.0);
    EXPECT_DOUBLE_EQ(nrm2rad(0x40000000), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(rad2deg(deg2rad(33.25)), 33.25);
}

TEST(Units, RoundToDecimals)
{
    // 0.125 is exact in binary and thus a true half, which goes away from zero and not to the even
    // 0.12.
    EXPECT_DOUBLE_EQ(round(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(round(-2.5, 0), -3.0);
    // A negative count rounds to the left of the decimal point, here to hundreds.
    EXPECT_DOUBLE_EQ(round(1234.0, -2), 1200.0);
    EXPECT_DOUBLE_EQ(round(59.994, 2), 59.99);
}

}  // namespace
}  // namespace ce::geo
