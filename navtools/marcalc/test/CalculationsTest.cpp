// The "Calculations" page's arithmetic: distances and courses against geodesic reference
// figures, the position reached, the field texts and their reading, the datum shift.

#include <gtest/gtest.h>

#include <cmath>

#include "navtools/marcalc/DistanceCourse.h"
#include "navtools/marcalc/PositionFields.h"
#include "outside/chartengine/geo/Datum.h"
#include "outside/chartengine/geo/Units.h"

using namespace korvan::navtools::marcalc;
namespace geo = ce::geo;

namespace {

constexpr double kMetresPerNm = 1852.0;

struct KnownLine {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double gcNm, gcDeg;   // geodesic on WGS 84
    double rlNm, rlDeg;   // rhumb line; negative: not checked
};

// Geodesic figures from the published worked examples of the geodesic algorithms (Wellington to
// Salamanca, JFK to LHR); equator, meridian and parallel arcs from the ellipsoid's formulas.
const KnownLine kKnownLines[] = {
    {"Wellington-Salamanca", -41.32, 174.81, 40.96, -5.50, 19959679.267 / kMetresPerNm, 161.0676700, -1, -1},
    {"JFK-LHR", 40.6, -73.8, 51.6, -0.5, 5551759.400 / kMetresPerNm, 51.1988828, -1, -1},
    {"equator 1 degree east", 0, 0, 0, 1, 60.1077164, 90.0, 60.1077164, 90.0},
    {"meridian 1 degree north", 0, 10, 1, 10, 59.705393, 0.0, 59.705393, 0.0},
    {"parallel 60N 1 degree west", 60, 5, 60, 4, -1, -1, 30.1295905, 270.0},
};

TEST(CalculationsTest, DistancesAndCoursesMatchTheGeodesicFigures)
{
    for (const KnownLine& k : kKnownLines) {
        SCOPED_TRACE(k.name);
        const DistanceCourse dc = DistancesAndCourses(geo::toGeoPoint(k.lon1, k.lat1), geo::toGeoPoint(k.lon2, k.lat2));
        if (k.gcNm >= 0) {
            EXPECT_NEAR(dc.gcNm, k.gcNm, 0.002);
            EXPECT_NEAR(dc.gcDeg, k.gcDeg, 1e-5);
        }
        if (k.rlNm >= 0) {
            EXPECT_NEAR(dc.rlNm, k.rlNm, 0.002);
            EXPECT_NEAR(dc.rlDeg, k.rlDeg, 1e-5);
        }
        EXPECT_GE(dc.gcDeg, 0.0);
        EXPECT_LT(dc.gcDeg, 360.0);
        EXPECT_GE(dc.rlDeg, 0.0);
        EXPECT_LT(dc.rlDeg, 360.0);
    }
    // The rhumb line is never shorter than the geodesic.
    const DistanceCourse long_ = DistancesAndCourses(geo::toGeoPoint(-73.8, 40.6), geo::toGeoPoint(-0.5, 51.6));
    EXPECT_GT(long_.rlNm, long_.gcNm);
}

TEST(CalculationsTest, PositionReachedGoesBackToTheStartOfTheInverse)
{
    const ce::GeoPoint from = geo::toGeoPoint(-73.8, 40.6), to = geo::toGeoPoint(-0.5, 51.6);
    const DistanceCourse dc = DistancesAndCourses(from, to);
    for (const auto& [method, nm, deg] : {std::tuple{SailingMethod::GreatCircle, dc.gcNm, dc.gcDeg},
                                          std::tuple{SailingMethod::RhumbLine, dc.rlNm, dc.rlDeg}}) {
        const ce::GeoPoint reached = PositionReached(from, deg, nm, method);
        EXPECT_NEAR(geo::nrm2deg(reached.lat), 51.6, 1e-6);
        EXPECT_NEAR(geo::nrm2deg(reached.lon), -0.5, 1e-6);
    }
    // Distance 0 stays at the start; a rhumb line over the pole cannot be sailed and stays too.
    EXPECT_EQ(PositionReached(from, 45.0, 0.0, SailingMethod::RhumbLine), from);
    const ce::GeoPoint nearPole = geo::toGeoPoint(0, 89.5);
    EXPECT_EQ(PositionReached(nearPole, 0.0, 120.0, SailingMethod::RhumbLine), nearPole);
}

TEST(CalculationsTest, DistanceTextsFollowTheRhumbLineDistanceForBothRows)
{
    struct Case {
        double rlNm, gcNm;
        bool metres;
        const char *rl, *gc;
    };
    const Case cases[] = {
        {100000 / kMetresPerNm, 99000 / kMetresPerNm, true, "100000", "99000"},
        {100001 / kMetresPerNm, 99000 / kMetresPerNm, true, "100.", "99."},
        {100.0, 99.5, false, "100.000", "99.500"},
        {100.1, 99.5, false, "100.10", "99.50"},
        {1000.04, 999.0, false, "1000.0", "999.0"},
        {10000.4, 9999.4, false, "10000", "9999"},
        {0.0, 0.0, false, "0.000", "0.000"},
    };
    for (const Case& c : cases) {
        const DistanceTexts texts = FormatDistances(c.rlNm, c.gcNm, c.metres);
        EXPECT_EQ(texts.rl, c.rl) << c.rlNm;
        EXPECT_EQ(texts.gc, c.gc) << c.gcNm;
    }
}

TEST(CalculationsTest, CoursesAndTheirReciprocal)
{
    EXPECT_EQ(CourseText(0.0), "000.0");
    EXPECT_EQ(CourseText(45.04), "045.0");
    EXPECT_EQ(CourseText(ReturnCourseDeg(0.0)), "180.0");
    EXPECT_EQ(CourseText(ReturnCourseDeg(180.0)), "000.0");
    EXPECT_EQ(CourseText(ReturnCourseDeg(270.0)), "090.0");
}

TEST(CalculationsTest, PlainNumbersAndPassageTimes)
{
    EXPECT_EQ(PlainNumber("12.5"), 12.5);
    EXPECT_EQ(PlainNumber(" 7"), 7.0);
    EXPECT_EQ(PlainNumber("abc"), 0.0);
    EXPECT_EQ(PlainNumber(""), 0.0);
    EXPECT_EQ(FieldDistanceNm("1852", true), 1.0);
    // The kilometre form reads back as that number of metres.
    EXPECT_DOUBLE_EQ(FieldDistanceNm("100.", true), 100.0 / kMetresPerNm);
    EXPECT_DOUBLE_EQ(PassageDays(120.0, 10.0), 0.5);
    EXPECT_DOUBLE_EQ(PassageDays(1.0, 0.0) * 24.0, 10000.0);
    EXPECT_DOUBLE_EQ(PassageDays(1.0, -3.0) * 24.0, 10000.0);
}

TEST(CalculationsTest, PositionFieldsKeepTheLayoutAndReadTheHemisphereFromItsLetterOnly)
{
    const ce::GeoPoint south = geo::toGeoPoint(-5.5, -59.508333333);
    EXPECT_EQ(LatitudeFieldText(south), QString::fromUtf8(" 59°30.500' S"));
    EXPECT_EQ(LongitudeFieldText(south), QString::fromUtf8("005°30.000' W"));
    EXPECT_EQ(LatitudeFieldText(south).size(), kPositionFieldLength);
    EXPECT_EQ(LongitudeFieldText(south).size(), kPositionFieldLength);

    struct Case {
        const char* text;
        bool longitude;
        double deg;
    };
    const Case cases[] = {
        {" 59°30.500' S", false, -59.5083333333},
        {" 59°30.500' N", false, 59.5083333333},
        {" 59°30.500' s", false, -59.5083333333},  // typed in lower case
        {"-59°30.500' N", false, 59.5083333333},   // a sign in a blank place is not read
        {"0-5°30.000' W", true, -5.5},
        {"179°59.999' E", true, 179.9999833333},
        {"   °  .   '  ", false, 0.0},              // blank digits are 0
        {" 1 °3 .5  ' N", false, 1.0 + 3.5 / 60},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_NEAR(c.longitude ? ReadLongitudeDeg(text) : ReadLatitudeDeg(text), c.deg, 1e-9) << c.text;
    }
    // A typed position comes back as typed, to the last thousandth of a minute.
    for (const char* lat : {" 59°15.000' N", " 00°00.001' S", " 89°59.999' N"})
        for (const char* lon : {"010°30.000' E", "179°59.999' W", "000°00.001' E"}) {
            const ce::GeoPoint p = ReadPosition(QString::fromUtf8(lat), QString::fromUtf8(lon));
            EXPECT_EQ(LatitudeFieldText(p), QString::fromUtf8(lat));
            EXPECT_EQ(LongitudeFieldText(p), QString::fromUtf8(lon));
        }
    // A latitude beyond the pole stops at the pole.
    EXPECT_NEAR(geo::nrm2deg(ReadPosition(QString::fromUtf8(" 95°00.000' N"), "000°00.000' E").lat), 90.0, 1e-6);
}

TEST(CalculationsTest, DatumShiftUsesWgs72ForNumberOneAndRoundTrips)
{
    const ce::GeoPoint p = geo::toGeoPoint(10.5, 59.0);
    double dLat = 0, dLon = 0;
    ASSERT_EQ(geo::CalcCorrections_WGS72_WGS84(geo::nrm2rad(p.lat), geo::nrm2rad(p.lon), dLat, dLon), 0);
    const ce::GeoPoint shifted = ShiftDatum(p, geo::kDatumWGS72, DatumDirection::ToWgs84);
    EXPECT_NEAR((geo::nrm2deg(shifted.lat) - geo::nrm2deg(p.lat)) * 3600, dLat, 1e-4);
    EXPECT_NEAR((geo::nrm2deg(shifted.lon) - geo::nrm2deg(p.lon)) * 3600, dLon, 1e-4);
    // WGS 84 itself (the list's default, number 2) changes nothing.
    EXPECT_EQ(ShiftDatum(p, geo::kDatumWGS84, DatumDirection::ToWgs84), p);
    for (int datum : {1, 3, 60, geo::kGeodeticDatumCount}) {
        const ce::GeoPoint there = ShiftDatum(p, datum, DatumDirection::ToWgs84);
        const ce::GeoPoint back = ShiftDatum(there, datum, DatumDirection::FromWgs84);
        // The corrections are taken where each shift starts: back within a metre.
        EXPECT_NEAR(geo::nrm2deg(back.lat), geo::nrm2deg(p.lat), 1e-5) << datum;
        EXPECT_NEAR(geo::nrm2deg(back.lon), geo::nrm2deg(p.lon), 1e-5) << datum;
    }
    // An unknown datum leaves the position alone.
    EXPECT_EQ(ShiftDatum(p, geo::kGeodeticDatumCount + 1, DatumDirection::ToWgs84), p);
}

}  // namespace
