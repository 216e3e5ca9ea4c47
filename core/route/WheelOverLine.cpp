/*
 * Steps back from the turn start against the incoming course to the wheel-over point, then chooses
 * the direction of the line from the size of the turn. It reads the stored turn start and leg
 * courses, so these must be computed first.
 */
#include "core/route/WheelOverLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"

namespace korvan::core {

WheelOverLine WheelOverLineAt(const R_typ& route, int w, int32_t wheelOverHundredthsNm)
{
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    WheelOverLine line;
    if (w < 1 || w >= route.count || w >= kRouteMaxWaypoints) return line;
    const WP_typ& to = route.waypoints[w];
    const double incoming = route.waypoints[w - 1].legCourse;
    const double distanceNm = std::max(0, int(wheelOverHundredthsNm)) * 0.01;
    line.wheelOverPoint = to.turnStart;
    ce::geo::RL_DirPosComputation(to.turnStart, line.wheelOverPoint, (incoming + 180.0) * kDegToRad, distanceNm);
    line.through = line.wheelOverPoint;
    // acrossLeg and turnDeg keep their defaults, true and 0, as no leg follows.
    if (w == route.count - 1) {
        line.through = {to.lon, to.lat};
        return line;
    }
    line.turnDeg = std::fabs(AngleDifference(incoming, to.legCourse));
    // Tests the raw setting, because distanceNm no longer shows that it was negative.
    line.acrossLeg = line.turnDeg <= kWheelOverAcrossUpToDeg + kTurnAngleToleranceDeg || wheelOverHundredthsNm < 0;
    return line;
}

}  // namespace korvan::core
