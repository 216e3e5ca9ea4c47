#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "outside/chartengine/geo/RhumbRanges.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

constexpr double kPi = std::numbers::pi;

GeoPoint at(double lonDeg, double latDeg) { return toGeoPoint(lonDeg, latDeg); }

// How far one line from the origin lies from GeographicLib's rhumb line to the same point:
// along it (the distance) and across it (the bearing's difference times the distance), metres.
struct Miss {
    double along = 0.0, across = 0.0;
    void Take(const Miss& m) {
        along = std::max(along, m.along);
        across = std::max(across, m.across);
    }
};

Miss MissTo(const RhumbRanges& from, const GeoPoint& to) {
    const GeoPoint& o = from.origin();
    double s12 = 0, azi = 0;
    GeographicLib::Rhumb::WGS84().Inverse(nrm2deg(o.lat), nrm2deg(o.lon), nrm2deg(to.lat), nrm2deg(to.lon), s12, azi);
    double d = -1, b = -9;
    EXPECT_EQ(from.inverse(to, &d, &b), 0);
    Miss m;
    m.along = std::fabs(d * kMetresPerNauticalMile - s12);
    m.across = s12 > 0 ? std::fabs(std::remainder(b - azi * kPi / 180.0, 2 * kPi)) * s12 : std::fabs(b);
    return m;
}

// Targets ranged from own ship: out to 100 NM in every quadrant (due north, east, south and west
// among them), with own ship at the equator, at high latitudes north and south, on both sides of
// 180 degrees with the targets across it, and near and inside the polar caps. Tolerance: 1 m
// along the line and 1 m across it, that is a bearing within 1 m / range (5.4e-6 rad, 0.0003
// degrees, at 100 NM). The fit does far better: the worst case is held to a millimetre.
TEST(RhumbRanges, TargetsOutTo100NmMatchTheRhumbLineWithinAMetre)
{
    const auto& r = GeographicLib::Rhumb::WGS84();
    Miss worst;
    for (const double lat : {0.0, -0.004, 38.75, -45.0, 54.2, 70.0, -72.5, 80.0, -80.0, 84.3, 85.0, 88.5, 89.5})
        for (const double lon : {-76.35, 179.99, -179.99, 0.0}) {
            const RhumbRanges from(at(lon, lat));
            for (int bearing = 0; bearing < 360; bearing += 15)
                for (const double nm : {0.0, 0.001, 0.3, 0.5, 3.0, 12.0, 50.0, 100.0}) {
                    double lat2 = 0, lon2 = 0;
                    r.Direct(nrm2deg(from.origin().lat), nrm2deg(from.origin().lon), bearing, nm * 1852.0, lat2, lon2);
                    const GeoPoint to = at(lon2, lat2);
                    const Miss m = MissTo(from, to);
                    ASSERT_LE(m.along, 1.0) << lat << " " << lon << " " << bearing << " " << nm;
                    ASSERT_LE(m.across, 1.0) << lat << " " << lon << " " << bearing << " " << nm;
                    worst.Take(m);
                    if (from.origin() == to) {
                        double d = -1, b = -1;
                        ASSERT_EQ(from.inverse(to, &d, &b), 0);
                        EXPECT_EQ(d, 0.0);
                        EXPECT_EQ(b, 0.0);
                    }
                }
        }
    EXPECT_LT(worst.along, 0.001);
    EXPECT_LT(worst.across, 0.001);
}

// Lines of any length, as a worldwide feed gives them: random pairs over the whole globe and
// pairs within a few hundred metres of the same latitude (where the quotient of the arc and
// isometric differences would lose its digits), within a millimetre of GeographicLib.
TEST(RhumbRanges, LinesOfAnyLengthMatchTheRhumbLine)
{
    std::mt19937 random(2000);
    std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180.0, 180.0), nearLat(-0.006, 0.006);
    Miss worst, worstPolar;
    for (int n = 0; n < 20000; ++n) {
        const GeoPoint o = at(lon(random), lat(random));
        const GeoPoint to = n % 4 == 0 ? at(lon(random), std::clamp(nrm2deg(o.lat) + nearLat(random), -90.0, 90.0))
                                       : at(lon(random), lat(random));
        const bool polar = std::max(std::fabs(nrm2deg(o.lat)), std::fabs(nrm2deg(to.lat))) >= 90.0 - kRhumbRangesPolarDeg;
        (polar ? worstPolar : worst).Take(MissTo(RhumbRanges(o), to));
    }
    EXPECT_LT(worst.along, 0.001);
    EXPECT_LT(worst.across, 0.001);
    // Lines from or to the caps are RhumbFrom's, within a centimetre.
    EXPECT_LT(worstPolar.along, 0.01);
    EXPECT_LT(worstPolar.across, 0.01);
    // Either output may be left out.
    EXPECT_EQ(RhumbRanges(at(10, 54)).inverse(at(11, 55), nullptr, nullptr), 0);
}

// A range test settled by bounds agrees with the full distance: limits far from the line's
// length and within a metre of it, over the globe and the polar caps; far limits settle.
TEST(RhumbRanges, RangeTestsSettledByBoundsAgreeWithTheDistance)
{
    std::mt19937 random(9999);
    std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180.0, 180.0), near(-1.5, 1.5);
    int settled = 0, farLimits = 0;
    for (int n = 0; n < 20000; ++n) {
        const RhumbRanges from(at(lon(random), lat(random)));
        const GeoPoint to = n % 2 ? at(lon(random), lat(random))
                                  : at(nrm2deg(from.origin().lon) + near(random),
                                       std::clamp(nrm2deg(from.origin().lat) + near(random), -90.0, 90.0));
        double d = 0;
        ASSERT_EQ(from.inverse(to, &d, nullptr), 0);
        for (const double limit : {d + 1e-4, d - 1e-4, d, d * 2.0 + 1.0, d * 0.5 - 1.0, 9999.0, 50.0, 0.0, -1.0}) {
            const RhumbRanges::Verdict v = from.settle(to, limit);
            if (v == RhumbRanges::Verdict::kWithin) {
                ASSERT_LE(d, limit) << n << " " << limit;
            } else if (v == RhumbRanges::Verdict::kBeyond) {
                ASSERT_GT(d, limit) << n << " " << limit;
            }
            if (limit == 9999.0 && std::max(std::fabs(nrm2deg(from.origin().lat)), std::fabs(nrm2deg(to.lat))) < 84.0) {
                ++farLimits;
                settled += v != RhumbRanges::Verdict::kUnsettled;
            }
        }
    }
    EXPECT_GT(settled, farLimits * 9 / 10);
}

}  // namespace
}  // namespace ce::geo
