#pragma once
// Where the wheel-over line of a waypoint lies, for the route painter that draws it and the
// route monitoring that advances the to-waypoint there: the wheel-over point lies the wheel-over
// distance before the turn start on the incoming leg. For a turn of 15 degrees or less, or with
// the wheel-over line switched off (a negative distance, then taken as 0), the line lies across
// the incoming leg through that point; for a sharper turn it runs through it parallel to the
// next leg. At the last waypoint the line lies across the last leg through the waypoint itself.
// Degrees and nautical miles. Main thread only.

#include <cstdint>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// Turns up to this much have their wheel-over line across the incoming leg. A turn planned at
// exactly this angle comes out a few thousandths of a degree sharper from the stored positions:
// the tolerance keeps it on this side.
inline constexpr double kWheelOverAcrossUpToDeg = 15.0;
inline constexpr double kTurnAngleToleranceDeg = 0.01;

struct WheelOverLine {
    ce::GeoPoint wheelOverPoint{};  // the wheel-over distance before the turn start
    bool acrossLeg = true;          // across the incoming leg through `through`; else parallel to the next leg
    ce::GeoPoint through{};         // the point the line passes: the wheel-over point, or the last waypoint
    double turnDeg = 0.0;           // the turn at the waypoint, 0..180
};

// The line of waypoint `w` (1..count-1) of `route`; `wheelOverHundredthsNm` is [MenuSetup] wol_dist.
WheelOverLine WheelOverLineAt(const R_typ& route, int w, int32_t wheelOverHundredthsNm);

}  // namespace korvan::core
