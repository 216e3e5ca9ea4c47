#pragma once
// The arithmetic of the maritime calculations window's "Calculations" page: distance and course
// between two WGS 84 positions by rhumb line (RL) and great circle (GC, the geodesic of the
// ellipsoid), the position reached with a distance and a course, the texts of the distance and
// course fields, and the passage time at a speed.

#include <string>
#include <string_view>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools::marcalc {

enum class SailingMethod { RhumbLine, GreatCircle };

// Both rows of "Dist / brg.": distances in nautical miles, courses in degrees 0..360.
struct DistanceCourse {
    double rlNm = 0, rlDeg = 0;
    double gcNm = 0, gcDeg = 0;
};
DistanceCourse DistancesAndCourses(const ce::GeoPoint& from84, const ce::GeoPoint& to84);

// The position reached from `from84` along the method's line; `from84` itself when the
// geodesy library cannot compute it (a rhumb line over a pole, a value that is not a number).
ce::GeoPoint PositionReached(const ce::GeoPoint& from84, double courseDeg, double distanceNm, SailingMethod method);

// The texts of the RL and GC distance fields. Only the RL distance chooses the form, for both:
// in metres ("meter" checked) whole metres up to 100000 m, beyond it whole kilometres followed
// by a point; in nautical miles three decimals up to 100, two up to 1000, one up to 10000,
// none beyond.
struct DistanceTexts {
    std::string rl, gc;
};
DistanceTexts FormatDistances(double rlNm, double gcNm, bool metres);

// A course field, "%05.1f" ("045.0").
std::string CourseText(double deg);
// The rhumb-line reciprocal, 0..360.
double ReturnCourseDeg(double rlDeg);

// A field's number as a plain parse reads it: leading blanks allowed, the longest number at
// the start taken, 0 when none.
double PlainNumber(std::string_view text);

// The distance of a distance field in nautical miles ("meter" checked: the field is metres).
double FieldDistanceNm(std::string_view text, bool metres);

// Days (a date-time value) between departure and arrival for the distance at the speed; a speed
// of 0 or less counts as 0.0001 knots.
double PassageDays(double distanceNm, double speedKnots);

}  // namespace korvan::navtools::marcalc
