/*
 * Checks the corrections that carry positions from numbered geodetic datums to WGS 84, and the
 * table of datum names. Number 1 is WGS 72, 2 is WGS 84, and from 3 on the number minus 3 indexes
 * the table of local datums. Positions go in as radians and corrections come out as arc seconds,
 * latitude first. Expected values are worked out here from textbook formulas, so the engine's own
 * arithmetic is not compared with itself.
 */
#include <gtest/gtest.h>

#include <GeographicLib/Constants.hpp>

#include <cmath>
#include <set>
#include <string>

#include "outside/chartengine/geo/Datum.h"
#include "outside/chartengine/geo/DatumTable.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

// One arc second in radians, about 4.848e-6; dividing an angle in radians by it gives the arc
// seconds in which corrections are compared.
constexpr double kArcSecond = std::numbers::pi / 180.0 / 3600.0;

TEST(Datum, EveryNumberHasItsOwnName)
{
    std::set<std::string> names;
    for (int n = 1; n <= kGeodeticDatumCount; ++n) {
        const std::string name = GetGeodeticDatumTypeName(n);
        EXPECT_FALSE(name.empty()) << n;
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    }
    EXPECT_EQ(std::string(GetGeodeticDatumTypeName(1)), "World Geodetic System 1972");
    EXPECT_EQ(std::string(GetGeodeticDatumTypeName(2)), "World Geodetic System 1984");
    EXPECT_STREQ(GetGeodeticDatumTypeName(0), "");
    // Numbers outside the range give an empty string, not null, which EXPECT_STREQ would tell
    // apart. A table grown to 132 entries has to move this number too, as the loop above would
    // then demand a name for it.
    EXPECT_STREQ(GetGeodeticDatumTypeName(132), "");
}

TEST(Datum, Wgs72MatchesTheStandardFormula)
{
    // WGS 72 to WGS 84: dLon = 0.554", dLat = 4.5 cos(lat) / (a arc1") + df sin(2 lat) / arc1".
    const double a = 6378135.0, df = 0.3121057e-7;
    for (double lat : {0.0, 30.0, 45.0, -60.0}) {
        const double phi = deg2rad(lat);
        double dLat = 0, dLon = 0;
        ASSERT_EQ(CalcCorrections_WGS72_WGS84(phi, deg2rad(20.0), dLat, dLon), 0);
        EXPECT_NEAR(dLon, 0.554, 0.001) << lat;
        // At 45 degrees the first term is about 0.103 and the second 0.006, together 0.109 arc
        // seconds.
        EXPECT_NEAR(dLat, 4.5 * std::cos(phi) / (a * kArcSecond) + df * std::sin(2 * phi) / kArcSecond, 0.002) << lat;
        double viaNumber[2] = {};
        ASSERT_EQ(CalcCorrections(kDatumWGS72, phi, deg2rad(20.0), viaNumber[0], viaNumber[1]), 0);
        // Exact equality: going through the datum number must give the very same result as the
        // direct call.
        EXPECT_EQ(viaNumber[0], dLat);
        EXPECT_EQ(viaNumber[1], dLon);
    }
}

TEST(Datum, LocalDatumsAgreeWithMolodensky)
{
    // The abridged Molodensky formulas, within a few centimetres' worth of arc.
    const double a84 = GeographicLib::Constants::WGS84_a(), f84 = GeographicLib::Constants::WGS84_f();
    const double places[][2] = {{51.5, -0.1}, {-33.9, 151.2}, {35.6, 139.7}, {0.0, -170.0}};
    // Samples every seventh datum, starting at the first row of the local table.
    for (int n = 3; n <= kGeodeticDatumCount; n += 7) {
        const detail::LocalDatum& dt = detail::kLocalDatums[size_t(n - 3)];
        const double f = 1 / dt.invFlattening, e2 = f * (2 - f);
        for (const auto& place : places) {
            const double phi = deg2rad(place[0]), lam = deg2rad(place[1]);
            const double s = std::sin(phi), c = std::cos(phi);
            // Radius of curvature along the meridian; nr below is the one across it. They turn
            // metres north and metres east into angles.
            const double m = dt.a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
            const double nr = dt.a / std::sqrt(1 - e2 * s * s);
            const double dLatExpected =
                (-dt.dx * s * std::cos(lam) - dt.dy * s * std::sin(lam) + dt.dz * c +
                 (dt.a * (f84 - f) + f * (a84 - dt.a)) * 2 * s * c) / (m * kArcSecond);
            // The cosine in the divisor goes to zero at the poles, so the places above stay at
            // moderate latitudes.
            const double dLonExpected = (-dt.dx * std::sin(lam) + dt.dy * std::cos(lam)) / (nr * c * kArcSecond);
            double dLat = 0, dLon = 0;
            ASSERT_EQ(CalcCorrections(n, phi, lam, dLat, dLon), 0);
            EXPECT_NEAR(dLat, dLatExpected, 0.05) << dt.name << " at " << place[0] << "," << place[1];
            EXPECT_NEAR(dLon, dLonExpected, 0.05) << dt.name << " at " << place[0] << "," << place[1];
        }
    }
}

TEST(Datum, Wgs84AndUnknownNumbers)
{
    // Starting at 9 shows that the zeros were really written.
    double dLat = 9, dLon = 9;
    ASSERT_EQ(CalcCorrections(kDatumWGS84, 0.5, 0.5, dLat, dLon), 0);
    EXPECT_EQ(dLat, 0.0);
    EXPECT_EQ(dLon, 0.0);
    dLat = dLon = 9;
    EXPECT_NE(CalcCorrections(0, 0.5, 0.5, dLat, dLon), 0);
    EXPECT_NE(CalcCorrections(132, 0.5, 0.5, dLat, dLon), 0);
    EXPECT_NE(CalcCorrections(5, std::nan(""), 0.5, dLat, dLon), 0);
    EXPECT_EQ(dLat, 9.0);
    EXPECT_EQ(dLon, 9.0);
}

}  // namespace
}  // namespace ce::geo
