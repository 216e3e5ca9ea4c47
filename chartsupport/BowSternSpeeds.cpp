/*
 * Resolves the speed over ground against the previous heading, then adds the turn as equal and
 * opposite sideways speeds at the two ends. The work is done in radians and nautical miles per
 * second, and the results are scaled back to knots.
 */
#include "chartsupport/BowSternSpeeds.h"

#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/Units.h"

namespace korvan::chartsupport {

BowSternSpeeds ComputeBowSternSpeeds(double courseOverGroundDeg, double speedOverGroundKn, double previousHeadingDeg,
                                     double headingNowDeg, double distanceM)
{
    const double a = ce::geo::deg2rad(courseOverGroundDeg) - ce::geo::deg2rad(previousHeadingDeg);
    const double v = speedOverGroundKn / 3600.0;  // NM per second
    const double s = v != 0 ? v * std::sin(a) : 0.0;
    const double c = v != 0 ? v * std::cos(a) : 0.0;
    double turn = ce::geo::deg2rad(headingNowDeg) - ce::geo::deg2rad(previousHeadingDeg);
    // From 359.5 to 0.5 degrees the raw difference is -359 degrees; the remainder makes it +1.
    turn = std::remainder(turn, 2 * std::numbers::pi);  // the small turn across north
    const double t = distanceM / 1852.0 * turn;
    return {(s + t) * 3600.0, (s - t) * 3600.0, c * 3600.0};
}

}  // namespace korvan::chartsupport
