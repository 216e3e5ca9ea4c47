/*
 * Computes the status word and the route values that the conning sentences later print. The word
 * is carried from tick to tick, since its speed signs keep their last state near zero, whereas the
 * route values are worked out afresh on each call.
 */
#include "sentences/conning/ConningValues.h"

#include <cmath>

#include "core/helpers/Geometry.h"
#include "sentences/autopilot/AutopilotRoute.h"

namespace korvan::sentences {
namespace {

// Ties a speed input to its two bits through a member pointer, so one loop serves all entries.
struct SpeedSignPair {
    float ConningStatusInputs::*speedKnots;
    int32_t above0;
    int32_t notAbove0;
};

constexpr SpeedSignPair kSpeedSignPairs[] = {
    {&ConningStatusInputs::longitudinalGroundSpeedKnots, kConningLongitudinalAbove0, kConningLongitudinalNotAbove0},
    {&ConningStatusInputs::bowTransverseGroundSpeedKnots, kConningBowTransverseAbove0, kConningBowTransverseNotAbove0},
    {&ConningStatusInputs::sternTransverseGroundSpeedKnots, kConningSternTransverseAbove0,
     kConningSternTransverseNotAbove0},
};

}  // namespace

int32_t UpdateConningStatusWord(int32_t word, const ConningStatusInputs& in) {
    for (const SpeedSignPair& pair : kSpeedSignPairs) {
        const float speed = in.*pair.speedKnots;
        // Written as a negation because a comparison with NaN is false. A speed of 0.05 kn leaves
        // the pair alone; -0.3 kn sets the not-above bit.
        if (!(std::fabs(speed) >= kConningSpeedHysteresisKnots)) continue;  // also a NaN
        // Both bits are cleared first, or a change of sign would leave both set.
        word &= ~(pair.above0 | pair.notAbove0);
        word |= speed > 0.0f ? pair.above0 : pair.notAbove0;
    }
    // These four hold no memory; without clearing, a turn once flagged would stay flagged.
    word &= ~(kConningTurnInProgress | kConningHeading1Lost | kConningPositionSensor2 | kConningPositionMissing);
    if (in.turnInProgress) word |= kConningTurnInProgress;
    // With both heading sensors lost, the bit stays clear.
    if (in.heading1Timeout < 0 && in.heading2Timeout > 0) word |= kConningHeading1Lost;
    if (in.positionSensorInUse == 1) word |= kConningPositionSensor2;
    if (in.positionMissingOrError) word |= kConningPositionMissing;
    return word;
}

ConningRouteValues ComputeConningRouteValues(const OutputRoute& route, const ConningRouteInputs& in) {
    const int cur = route.current;  // the active leg runs from slot cur - 1 to cur
    ConningRouteValues v;
    const bool followLeg = in.trackControlEnabled || in.trackCourseAsCts || route.turnInProgress;
    v.routeCourseDeg = float(followLeg && cur > 0 ? RouteLegCourseDeg(route, cur - 1) : route.bearingToWaypointDeg);
    v.nextCourseDeg = cur >= route.count - 1 ? -1.0f : float(RouteLegCourseDeg(route, cur));
    v.waypointDistanceNm = float(route.distanceToWaypointNm);
    // 6 NM at 12 kn gives 0.5 h; without speed -1 avoids a division by zero.
    v.timeToGoHours = in.sogKnots > 0.0 ? double(v.waypointDistanceNm) / in.sogKnots : -1.0;
    v.crossTrackErrorNm = float(route.crossTrackErrorNm);
    v.xtdLimitNm = float(RouteXtdNm(route, cur - 1));
    // Uses the route course chosen above, so it must be computed after it.
    v.courseDeviationDeg = float(core::AngleDifference(in.cogDeg, double(v.routeCourseDeg)));
    v.distanceToRouteEndNm = float(in.distanceToRouteEndNm);
    return v;
}

}  // namespace korvan::sentences
