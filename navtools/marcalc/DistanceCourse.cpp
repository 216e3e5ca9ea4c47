/*
 * Turns positions, courses and distances into the numbers and field texts of a calculation page
 * and reads typed numbers back. The geodesy library does the work on the ellipsoid and takes
 * angles in radians, while callers see degrees and nautical miles; the conversions happen here at
 * the boundary. Metres exist only in the field texts, so FormatDistances and FieldDistanceNm have
 * to agree on the unit flag. No function keeps state.
 */
#include "navtools/marcalc/DistanceCourse.h"

#include <cstdlib>
#include <string>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools::marcalc {

namespace {

constexpr double kMetresPerNm = ce::geo::kMetresPerNauticalMile;
constexpr double kKilometreFormAboveMetres = 100000;
constexpr double kSlowestSpeedKnots = 0.0001;

double CourseDeg(double rad)
{
    // A negative angle gets one full turn added: -90 becomes 270.
    const double deg = ce::geo::rad2deg(rad);
    return deg < 0 ? deg + 360.0 : deg;
}

// The nautical-mile form by the RL distance: (limit above which it is used, format), largest first.
struct MileForm {
    double aboveNm;
    const char* format;
};
// The order matters, because FormatDistances stops at the first limit exceeded: 500 NM passes over
// 10000 and 1000 and takes "%.2f".
constexpr MileForm kMileForms[] = {{10000, "%0.f"}, {1000, "%.1f"}, {100, "%.2f"}};
constexpr const char* kFinestMileForm = "%.3f";

}  // namespace

DistanceCourse DistancesAndCourses(const ce::GeoPoint& from84, const ce::GeoPoint& to84)
{
    DistanceCourse r;
    double gcRad = 0, rlRad = 0;
    ce::geo::InvPosComputation(from84, to84, &r.gcNm, &gcRad);
    ce::geo::RL_InvPosComputation(from84, to84, &r.rlNm, &rlRad);
    r.gcDeg = CourseDeg(gcRad);
    r.rlDeg = CourseDeg(rlRad);
    return r;
}

ce::GeoPoint PositionReached(const ce::GeoPoint& from84, double courseDeg, double distanceNm, SailingMethod method)
{
    ce::GeoPoint to = from84;
    const double rad = ce::geo::deg2rad(courseDeg);
    if (method == SailingMethod::RhumbLine) ce::geo::RL_DirPosComputation(from84, to, rad, distanceNm);
    else ce::geo::DirPosComputation(from84, to, rad, distanceNm, ce::geo::kModeEllipsoid);
    return to;
}

DistanceTexts FormatDistances(double rlNm, double gcNm, bool metres)
{
    if (metres) {
        const double rlM = rlNm * kMetresPerNm, gcM = gcNm * kMetresPerNm;
        // The limit itself still prints as metres: 100000 m gives "100000", 150000 m gives "150.".
        if (rlM > kKilometreFormAboveMetres)
            return {core::FormatText("%.f.", rlM / 1000.0), core::FormatText("%.f.", gcM / 1000.0)};
        return {core::FormatText("%.f", rlM), core::FormatText("%.f", gcM)};
    }
    const char* format = kFinestMileForm;
    for (const MileForm& form : kMileForms)
        if (rlNm > form.aboveNm) {
            format = form.format;
            break;
        }
    return {core::FormatText(format, rlNm), core::FormatText(format, gcNm)};
}

std::string CourseText(double deg) { return core::FormatText("%05.1f", deg); }

double ReturnCourseDeg(double rlDeg)
{
    const double back = rlDeg + 180.0;
    // 270 gives 450 and so 90; 180 gives exactly 360, which becomes 0.
    return back >= 360.0 ? back - 360.0 : back;
}

double PlainNumber(std::string_view text)
{
    // strtod needs a terminating null, which a string_view does not guarantee.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() ? 0.0 : value;
}

double FieldDistanceNm(std::string_view text, bool metres)
{
    const double value = PlainNumber(text);
    return metres ? value / kMetresPerNm : value;
}

double PassageDays(double distanceNm, double speedKnots)
{
    // Keeps the division below away from zero: 24 NM at 0 knots gives 10000 days, 240 NM at 10
    // knots gives 1.
    const double speed = speedKnots <= 0 ? kSlowestSpeedKnots : speedKnots;
    return distanceNm / speed / 24.0;
}

}  // namespace korvan::navtools::marcalc
