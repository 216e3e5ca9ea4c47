#pragma once
// The two values the main window keeps for the conning sentence on its 100 ms timer: the
// conning status word and the route-monitoring values. Pure functions of their inputs, so the
// main window fills the inputs from its own state and publishes the results with the tick.

#include <cstdint>

#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// Bits of the conning status word.
enum ConningStatusBit : int32_t {
    kConningServiceOption1 = 0x1,          // toggled by the service selector, kept in the settings block
    kConningServiceOption2 = 0x2,
    kConningLongitudinalAbove0 = 0x4,      // longitudinal ground speed above 0
    kConningLongitudinalNotAbove0 = 0x8,
    kConningBowTransverseAbove0 = 0x10,    // transverse ground speed at the bow
    kConningBowTransverseNotAbove0 = 0x20,
    kConningSternTransverseAbove0 = 0x40,  // transverse ground speed at the stern
    kConningSternTransverseNotAbove0 = 0x80,
    kConningTurnInProgress = 0x100,
    kConningHeading1Lost = 0x200,          // heading sensor 1 lost while heading sensor 2 is valid
    kConningPositionSensor2 = 0x400,       // the position in use comes from position sensor 2
    kConningPositionMissing = 0x800,       // the position is missing or in error
};

// A sign pair stays as it is while its speed is below this (knots).
inline constexpr float kConningSpeedHysteresisKnots = 0.1f;

struct ConningStatusInputs {
    float longitudinalGroundSpeedKnots = 0.0f;
    float bowTransverseGroundSpeedKnots = 0.0f;
    float sternTransverseGroundSpeedKnots = 0.0f;
    bool turnInProgress = false;
    int heading1Timeout = -1;      // sensor time-outs of the two heading sensors, seconds; -1 lost
    int heading2Timeout = -1;
    int positionSensorInUse = 0;   // 0 sensor 1, 1 sensor 2, other values none
    bool positionMissingOrError = false;
};

// The word of this tick from the word of the last one: bits 0x1 and 0x2 kept, each speed sign
// pair set from its speed unless the speed is below 0.1 kn, the other bits from the inputs.
int32_t UpdateConningStatusWord(int32_t word, const ConningStatusInputs& in);

struct ConningRouteInputs {
    bool trackControlEnabled = false;
    bool trackCourseAsCts = true;        // [Setup] track_course_as_cts
    double cogDeg = 0.0;                 // in use
    double sogKnots = 0.0;               // in use
    double distanceToRouteEndNm = 0.0;
};

// The route values of a monitored route: `route` holds the waypoint slots, the to-waypoint
// (current), the turn state and route monitoring's cross-track error, distance and bearing to
// the to-waypoint. Before the first leg (current 0) the route course is the bearing to the
// to-waypoint and the limit the route's default.
ConningRouteValues ComputeConningRouteValues(const OutputRoute& route, const ConningRouteInputs& in);

}  // namespace korvan::sentences
