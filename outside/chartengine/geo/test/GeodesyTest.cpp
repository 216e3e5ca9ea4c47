/*
 * Holds the engine's geodesics, rhumb lines and track splitting against GeographicLib or closed
 * formulas on the WGS 84 ellipsoid. Inverse calls turn two points into a distance in nautical
 * miles and a bearing in radians; direct calls go the other way. Both return 0 on success, and the
 * failure cases check that outputs keep their former values. Points are stored as rounded 32-bit
 * angles, which sets the floor for most tolerances.
 */
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// One GeoPoint unit is about 9 mm on the ground; positions compare within a few units.
constexpr double kUnitNm = 0.000005;

// Longitude comes first here, while GeographicLib's calls below take latitude first.
GeoPoint at(double lonDeg, double latDeg) { return toGeoPoint(lonDeg, latDeg); }

// Positions as degrees, so that GeographicLib is asked independently of our unit conversions.
struct Pair {
    double lon1, lat1, lon2, lat2;
};
// Shared by the geodesic and the rhumb line tests. In the last pair the meridians are 180 degrees
// apart, so a rhumb line is equally long either way round, and the bearing has to take the same
// sign as GeographicLib's.
const Pair kPairs[] = {
    {-73.78, 40.64, -0.45, 51.47},      // New York to London
    {179.5, -20.0, -178.0, -15.0},      // across 180 degrees
    {139.7, 35.6, -122.4, 37.8},        // Tokyo to San Francisco
    {10.0, 60.0, 10.0, -60.0},          // along a meridian
    {0.0, 0.0, 179.0, 0.5},             // nearly antipodal
    {-5.0, 89.0, 175.0, 88.0},          // over the pole
};

TEST(GreatCircle, KnownDistancesAndBearings)
{
    double d = 0, b = 0;
    ASSERT_EQ(InvPosComputation(at(0, 0), at(1, 0), &d, &b), 0);
    EXPECT_NEAR(d, 111319.4908 / 1852.0, 1e-4);  // one degree of the equator
    EXPECT_NEAR(b, kPi / 2, 1e-9);
    ASSERT_EQ(InvPosComputation(at(0, 0), at(0, 90), &d, &b), 0);
    EXPECT_NEAR(d, 10001965.729 / 1852.0, 1e-3);  // the meridian quadrant
    EXPECT_NEAR(b, 0.0, 1e-9);
    ASSERT_EQ(InvPosComputation(at(0, 0), at(-1, 0), &d, &b), 0);
    EXPECT_NEAR(b, -kPi / 2, 1e-9);  // westward bearings are negative
    ASSERT_EQ(InvPosComputation(at(0, 10), at(0, 9), &d, &b), 0);
    // Due south may come out as plus or minus pi, and both are accepted.
    EXPECT_NEAR(std::fabs(b), kPi, 1e-9);
    // Coinciding points have no direction; the result is defined as exactly zero for distance and
    // bearing.
    ASSERT_EQ(InvPosComputation(at(5, 5), at(5, 5), &d, &b), 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST(GreatCircle, MatchesGeodesicOnTheEllipsoid)
{
    const auto& g = GeographicLib::Geodesic::WGS84();
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(testing::Message() << p.lon1 << "," << p.lat1 << " -> " << p.lon2 << "," << p.lat2);
        double s12 = 0, azi1 = 0, azi2 = 0;
        g.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        double d = 0, b = 0;
        ASSERT_EQ(InvPosComputation(at(p.lon1, p.lat1), at(p.lon2, p.lat2), &d, &b), 0);
        // Four units are about 4 cm, which leaves room for the rounding of both endpoints.
        EXPECT_NEAR(d, s12 / 1852.0, 4 * kUnitNm);
        // Compared without folding by a full turn, so the sign convention must match as well: west
        // is negative.
        EXPECT_NEAR(b, azi1 * kPi / 180.0, 1e-6);
        EXPECT_GE(b, -kPi);
        EXPECT_LE(b, kPi);

        // The direct problem lands where GeographicLib does, wrapped into GeoPoint units.
        double lat2 = 0, lon2 = 0;
        g.Direct(p.lat1, p.lon1, 40.0, 1234.5 * 1852.0, lat2, lon2);
        GeoPoint out{};
        ASSERT_EQ(DirPosComputation(at(p.lon1, p.lat1), out, deg2rad(40.0), 1234.5), 0);
        EXPECT_NEAR(nrm2deg(out.lat), lat2, 1e-6);
        // The remainder folds whole turns away: -180 against 180 differs by 360 and counts as 0.
        EXPECT_NEAR(std::remainder(nrm2deg(out.lon) - lon2, 360.0), 0.0, 1e-6);
    }
}

TEST(GreatCircle, DirectWrapsAt180AndOverThePole)
{
    GeoPoint out{};
    ASSERT_EQ(DirPosComputation(at(179.9, 10), out, kPi / 2, 20.0), 0);
    EXPECT_LT(out.lon, 0);  // now in the western hemisphere
    EXPECT_NEAR(nrm2deg(out.lon), -179.76, 0.01);  // 20 NM is about 0.34 degrees at 10 N
    double back = 0;
    // Measuring back to the start checks the length independently of how the longitude was
    // wrapped.
    ASSERT_EQ(InvPosComputation(at(179.9, 10), out, &back, nullptr), 0);
    EXPECT_NEAR(back, 20.0, 1e-5);

    // The pole is about 60.3 NM from 89 N, so the remaining 59.7 NM run down the opposite meridian
    // to about 89.01 N.
    ASSERT_EQ(DirPosComputation(at(0, 89), out, 0.0, 120.0), 0);
    // 0x40000000 is 90 degrees; a track over the pole must fold back below it.
    EXPECT_LE(out.lat, 0x40000000);
    // The absolute value is needed because 180 degrees is stored as the lowest 32-bit integer and
    // reads back as -180.
    EXPECT_NEAR(std::fabs(nrm2deg(out.lon)), 180.0, 1e-6);
    EXPECT_NEAR(nrm2deg(out.lat), 89.0, 0.05);
}

TEST(GreatCircle, SinglePrecisionAndFailures)
{
    float df = 0, bf = 0;
    double d = 0, b = 0;
    ASSERT_EQ(InvPosComputation_f(at(-73.78, 40.64), at(-0.45, 51.47), &df, &bf), 0);
    ASSERT_EQ(InvPosComputation(at(-73.78, 40.64), at(-0.45, 51.47), &d, &b), 0);
    // At about 3000 NM neighbouring floats lie some 0.00024 apart, so a tighter tolerance would
    // soon test the float type and not the computation.
    EXPECT_NEAR(df, d, 1e-3);
    EXPECT_NEAR(bf, b, 1e-6);
    GeoPoint f{}, g{};
    ASSERT_EQ(DirPosComputation_f(at(3, 50), f, 1.25f, 77.5f), 0);
    // 1.25 and 77.5 are exact in binary, so both versions start from identical inputs and must
    // reach the identical point.
    ASSERT_EQ(DirPosComputation(at(3, 50), g, double(1.25f), 77.5), 0);
    EXPECT_EQ(f, g);

    // Failures leave the outputs as they were.
    GeoPoint out{7, 8};
    EXPECT_NE(DirPosComputation(at(0, 0), out, kNaN, 1.0), 0);
    EXPECT_NE(DirPosComputation(at(0, 0), out, 0.0, 1.0, 1), 0);
    EXPECT_EQ(out, (GeoPoint{7, 8}));
    // No distance is negative, so a surviving -1 shows that the refused call wrote nothing.
    d = -1;
    EXPECT_NE(InvPosComputation(at(0, 0), at(1, 1), &d, nullptr, 3), 0);
    EXPECT_EQ(d, -1);
    EXPECT_EQ(InvPosComputation(at(0, 0), at(1, 1), nullptr, nullptr), 0);
}

// Equal latitudes need their own check: the general distance, latitude difference over the cosine
// of the bearing, becomes 0 / 0 here.
TEST(RhumbLine, DueEastFollowsTheParallel)
{
    // Along a parallel the rhumb line is the parallel: its radius is N cos(lat).
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    for (double lat : {0.0, 30.0, 60.0, -75.0}) {
        const double phi = deg2rad(lat);
        // Radius of curvature across the meridian. At 60 degrees it is about 6394209 m; times
        // cos(60) and 2 degrees in radians that is 111600 m, or 60.26 NM.
        const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
        double d = 0, b = 0;
        ASSERT_EQ(RL_InvPosComputation(at(10, lat), at(12, lat), &d, &b), 0);
        EXPECT_NEAR(d, n * std::cos(phi) * deg2rad(2.0) / 1852.0, 1e-4) << lat;
        EXPECT_NEAR(b, kPi / 2, 1e-9);
    }
    // Across 180 degrees the shorter way is taken.
    double d = 0, b = 0;
    ASSERT_EQ(RL_InvPosComputation(at(179.5, 0), at(-179.5, 0), &d, &b), 0);
    EXPECT_NEAR(d, 111319.4908 / 1852.0, 1e-4);
    EXPECT_NEAR(b, kPi / 2, 1e-9);
    // Swapping the ends must turn the bearing west, not send the line the long way round.
    ASSERT_EQ(RL_InvPosComputation(at(-179.5, 0), at(179.5, 0), nullptr, &b), 0);
    EXPECT_NEAR(b, -kPi / 2, 1e-9);
}

TEST(RhumbLine, MatchesRhumbOnTheEllipsoid)
{
    const auto& r = GeographicLib::Rhumb::WGS84();
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(testing::Message() << p.lon1 << "," << p.lat1 << " -> " << p.lon2 << "," << p.lat2);
        double s12 = 0, azi = 0;
        r.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi);
        double d = 0, b = 0;
        ASSERT_EQ(RL_InvPosComputation(at(p.lon1, p.lat1), at(p.lon2, p.lat2), &d, &b), 0);
        EXPECT_NEAR(d, s12 / 1852.0, 4 * kUnitNm);
        EXPECT_NEAR(b, azi * kPi / 180.0, 1e-6);

        GeoPoint out{};
        // Feeds the inverse result straight back, so the pair of functions must close on the
        // second point.
        ASSERT_EQ(RL_DirPosComputation(at(p.lon1, p.lat1), out, b, d), 0);
        EXPECT_NEAR(nrm2deg(out.lat), p.lat2, 1e-6);
        // Looser than the latitude, since the same error on the ground spans about 29 times as
        // much longitude at 88 degrees.
        EXPECT_NEAR(std::remainder(nrm2deg(out.lon) - p.lon2, 360.0), 0.0, 1e-5);
    }
}

// RL_DirPosShort is held to RL_DirPosComputation over steps of up to 3 NM, and only the worst miss
// on the whole grid is judged.
TEST(RhumbLine, ShortStepsMatchTheFullSolution)
{
    double worstMetres = 0.0;
    for (const double lat : {0.0, -33.9, 54.2, 71.0, 80.5, 88.9, 89.5})
        for (const double lon : {10.0, 179.99999, -179.99999})
            for (int bearing = 0; bearing < 360; bearing += 15)
                for (const double nm : {0.0, 0.004, 0.34, 1.0, 3.0}) {
                    const double b = bearing * kPi / 180.0;
                    GeoPoint full{}, step{};
                    ASSERT_EQ(RL_DirPosComputation(at(lon, lat), full, b, nm), 0);
                    ASSERT_EQ(RL_DirPosShort(at(lon, lat), step, b, nm), 0);
                    const double north = (nrm2deg(step.lat) - nrm2deg(full.lat)) * 111320.0;
                    // Folded by 360 because the two results may fall on either side of the date
                    // line: from 179.99999 degrees on the equator it is only about 1 m away. The
                    // cosine shrinks longitude to metres on the ground.
                    const double east = std::remainder(nrm2deg(step.lon) - nrm2deg(full.lon), 360.0) * 111320.0 *
                                        std::cos(lat * kPi / 180.0);
                    worstMetres = std::max(worstMetres, std::hypot(north, east));
                }
    EXPECT_LT(worstMetres, 0.02);  // two units of the 32-bit position
    GeoPoint out{1, 2};
    EXPECT_NE(RL_DirPosShort(at(0, 0), out, kNaN, 0.1), 0);
    EXPECT_EQ(out, (GeoPoint{1, 2}));
}

TEST(RhumbLine, DistanceBoundsHoldTheExactDistance)
{
    // A fixed seed, so that a failing pair number can be found again.
    std::mt19937 random(61162);
    std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180.0, 180.0), near(-1.5, 1.5);
    double widestAt100 = 0.0;
    for (int n = 0; n < 20000; ++n) {
        const GeoPoint from = at(lon(random), lat(random));
        // Half the pairs far apart (across the equator and the date line too), half near.
        const GeoPoint to = n % 2 ? at(lon(random), lat(random))
                                  : at(nrm2deg(from.lon) + near(random), std::clamp(nrm2deg(from.lat) + near(random), -90.0, 90.0));
        double exact = 0;
        ASSERT_EQ(RL_InvPosComputation(from, to, &exact, nullptr), 0);
        const RhumbDistanceBounds b = RL_DistanceBounds(from, to);
        // No tolerance on either side: a caller may settle a range test from the bounds alone only
        // if the exact distance never falls outside them.
        ASSERT_LE(b.lowerNm, exact) << n;
        ASSERT_GE(b.upperNm, exact) << n;
        // Bracketing alone would also pass for uselessly wide bounds, so their width is recorded
        // too, for lines up to 100 NM that start below 70 degrees.
        if (exact <= 100.0 && std::fabs(nrm2deg(from.lat)) < 70.0) widestAt100 = std::max(widestAt100, b.upperNm - b.lowerNm);
    }
    EXPECT_LT(widestAt100, 1.0);
    const RhumbDistanceBounds same = RL_DistanceBounds(at(10, 54), at(10, 54));
    // The lower bound of a zero distance may dip below zero; the upper one has to stay within
    // about 2 cm.
    EXPECT_LE(same.lowerNm, 0.0);
    EXPECT_NEAR(same.upperNm, 0.0, 1e-5);
}

// Ranges and bearings from one origin, as targets are ranged from own ship: within a centimetre of
// GeographicLib's rhumb line out to 250 NM (along and across the line; the short series near the
// origin's latitude and the full form beyond them), at every latitude, across 180 degrees and the
// equator, for the same latitude (due east and west) and the origin itself.
TEST(RhumbLine, RangesFromOneOriginMatchTheRhumbLine)
{
    const auto& r = GeographicLib::Rhumb::WGS84();
    double worstAlong = 0.0, worstAcross = 0.0;
    for (const double lat : {0.0, -0.01, 38.75, -45.0, 54.2, 70.0, 80.5, 88.5, 89.5})
        for (const double lon : {-76.35, 179.99, -179.99}) {
            // Built once for each origin and then asked for all its targets, the way the class is
            // meant to be used.
            const RhumbFrom from(at(lon, lat));
            for (int bearing = 0; bearing < 360; bearing += 15)
                for (const double nm : {0.0, 0.001, 0.5, 12.0, 100.0, 170.0, 250.0}) {
                    double lat2 = 0, lon2 = 0;
                    // Starts from the origin as stored, so that its rounding to integer units does
                    // not count as an error.
                    r.Direct(nrm2deg(from.origin().lat), nrm2deg(from.origin().lon), bearing, nm * 1852.0, lat2, lon2);
                    const GeoPoint to = at(lon2, lat2);
                    double s12 = 0, azi = 0;
                    // The target was rounded as well, so the reference is computed anew to the
                    // stored point and not taken from the bearing and distance of the loop.
                    r.Inverse(nrm2deg(from.origin().lat), nrm2deg(from.origin().lon), nrm2deg(to.lat), nrm2deg(to.lon), s12, azi);
                    double d = -1, b = -9;
                    ASSERT_EQ(from.inverse(to, &d, &b), 0);
                    worstAlong = std::max(worstAlong, std::fabs(d * 1852.0 - s12));
                    // An angle error times the range gives the miss in metres: at 250 NM, or
                    // 463000 m, 1 cm is about 2.2e-8 rad. Zero length is left out because the
                    // reference has no bearing there, and the remainder makes pi and -pi equal.
                    if (s12 > 0) worstAcross = std::max(worstAcross, std::fabs(std::remainder(b - azi * kPi / 180.0, 2 * kPi)) * s12);
                    if (from.origin() == to) {
                        EXPECT_EQ(d, 0.0);
                        EXPECT_EQ(b, 0.0);
                    }
                }
        }
    EXPECT_LT(worstAlong, 0.01);
    EXPECT_LT(worstAcross, 0.01);
    // Either output may be left out.
    EXPECT_EQ(RhumbFrom(at(10, 54)).inverse(at(11, 55), nullptr, nullptr), 0);
}

TEST(RhumbLine, OverAPoleFailsAndKeepsTheOutput)
{
    GeoPoint out{1, 2};
    // The pole is about 5400.6 NM from the equator, so 6000 NM due north runs past it, where a
    // rhumb line cannot continue.
    EXPECT_NE(RL_DirPosComputation(at(0, 0), out, 0.0, 6000.0), 0);
    EXPECT_NE(RL_DirPosComputation(at(0, 0), out, kNaN, 1.0), 0);
    EXPECT_EQ(out, (GeoPoint{1, 2}));
    EXPECT_EQ(RL_InvPosComputation(at(0, 0), at(1, 1), nullptr, nullptr), 0);
}

TEST(Ortodromia, SplitsALegIntoEqualSteps)
{
    // The route painter's use: n = trunc(d / 300) + 1 parts of d / n in single precision.
    struct Leg {
        GeoPoint from, to;
    };
    const Leg legs[] = {
        {at(139.7, 35.6), at(-122.4, 37.8)},  // across 180 degrees
        {at(-73.78, 40.64), at(-0.45, 51.47)},
        {at(0, 0), at(0.1, 0.1)},            // shorter than one step
    };
    for (const Leg& leg : legs) {
        double d = 0;
        ASSERT_EQ(InvPosComputation(leg.from, leg.to, &d, nullptr), 0);
        // A leg of 1000 NM gives 4 steps of 250 NM, one of exactly 600 NM gives 3 of 200, so a
        // step never exceeds 300 NM.
        const int n = int(d / 300) + 1;
        const float step = float(d / n);
        TGeoPolygone track;
        ASSERT_EQ(getOrtodromia(leg.from, leg.to, step, track), 0);
        // The float step may be slightly smaller than d / n, and that shortfall must not add a
        // tiny extra piece at the end.
        ASSERT_EQ(track.count(), size_t(n) + 1);
        EXPECT_EQ(track[0], leg.from);
        EXPECT_EQ(track[track.count() - 1], leg.to);
        for (size_t i = 1; i < track.count(); ++i) {
            double piece = 0, fromStart = 0, toEnd = 0;
            InvPosComputation(track[i - 1], track[i], &piece, nullptr);
            // The allowance of 1e-5 covers the float rounding of the step and the rounding of the
            // points.
            EXPECT_LE(piece, step * (1 + 1e-5));
            // Every point lies on the geodesic.
            InvPosComputation(leg.from, track[i], &fromStart, nullptr);
            InvPosComputation(track[i], leg.to, &toEnd, nullptr);
            // A point off the geodesic would make the two parts together longer than the direct
            // distance.
            EXPECT_NEAR(fromStart + toEnd, d, 1e-4);
        }
    }
}

TEST(Ortodromia, RejectsUnusableSteps)
{
    TGeoPolygone track;
    // A point put in beforehand shows that a refused call also empties the track.
    track.add(at(1, 1));
    // The last step is positive but far too small: 100 degrees of the equator are about 6011 NM,
    // which would take some six thousand million points.
    for (double step : {0.0, -5.0, kNaN, std::numeric_limits<double>::infinity() * -1, 1e-6}) {
        EXPECT_NE(getOrtodromia(at(0, 0), at(100, 0), step, track), 0) << step;
        EXPECT_TRUE(track.empty());
    }
    ASSERT_EQ(getOrtodromia(at(0, 0), at(0, 0), 10.0, track), 0);
    // A leg of zero length still yields both its ends.
    EXPECT_EQ(track.count(), 2u);
}

}  // namespace
}  // namespace ce::geo
