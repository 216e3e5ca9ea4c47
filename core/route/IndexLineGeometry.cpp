#include "core/route/IndexLineGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::core {

namespace {

// A position this many degrees or more off the leg's line (both ways) is measured from a
// reference point moved along the leg by its distance, which keeps the rhumb lines short.
constexpr double kOffLineDeg = 10.0;
constexpr double kMaxHundredths = 32767.0;

double AngleOff(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

int16_t IndexLineOffset(const ce::GeoPoint& onLeg, double legCourseDeg, const ce::GeoPoint& position)
{
    double distanceNm = 0.0, bearingDeg = 0.0;
    RhumbLineDistBrg(distanceNm, bearingDeg, onLeg, position);
    if (AngleOff(bearingDeg, legCourseDeg) >= kOffLineDeg && AngleOff(bearingDeg, legCourseDeg + 180.0) >= kOffLineDeg) {
        ce::GeoPoint moved{};
        if (ce::geo::RL_DirPosComputation(onLeg, moved, ce::geo::deg2rad(legCourseDeg), distanceNm) == 0)
            RhumbLineDistBrg(distanceNm, bearingDeg, moved, position);
    }
    const double hundredths = std::fabs(std::sin(ce::geo::deg2rad(bearingDeg - legCourseDeg))) * distanceNm * 100.0 + 0.5;
    return int16_t(std::min(hundredths, kMaxHundredths));
}

bool IndexLineEnds(const ce::GeoPoint& centre, double bearingDeg, double pixelsPerNm, ce::GeoPoint& first,
                   ce::GeoPoint& second)
{
    if (!(pixelsPerNm > 0.0)) return false;
    const double halfNm = kIndexLineHalfLengthPx / pixelsPerNm;
    return ce::geo::RL_DirPosComputation(centre, first, ce::geo::deg2rad(bearingDeg), halfNm) == 0 &&
           ce::geo::RL_DirPosComputation(centre, second, ce::geo::deg2rad(std::fmod(bearingDeg + 180.0, 360.0)), halfNm) == 0;
}

}  // namespace korvan::core
