#pragma once
// Where and when the own ship, going along its monitored route at a given speed, meets a
// target that travels on the route: the target is placed on the nearest straight part of a
// leg (within 1 NM), its along-route distance from the own ship is closed at the sum or the
// difference of the two speeds, and the meeting point is walked out along the route's legs
// and turns. Distances NM, speeds knots, times hours unless a name says otherwise.

#include <cstdint>
#include <optional>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::targets {

// One computed rendezvous.
struct RDVPoint {
    ce::GeoPoint Pos{};           // the rendezvous position on the route
    int32_t ScreenX = 0;          // Pos in main chart view pixels
    int32_t ScreenY = 0;
    bool SameDirection = false;   // the target's course is within 90 degrees of its leg's course
    bool Ahead = false;           // the target lies ahead of the own ship along the route
    double Time = 0;              // date-time of the rendezvous, days
    double Ttg = 0;               // time to go, days
    int32_t Leg = -1;             // leg the target was found on
    int32_t Slot = -1;            // target slot
    double Direction = 0;         // route course at Pos, radians
};

// The own ship on its route, as route monitoring gives it.
struct OwnShipOnRoute {
    ce::GeoPoint position{};
    int32_t currentLeg = 0;      // k: the waypoint the own ship is heading for
    double distanceToGoNm = 0;   // to waypoint k
    double wheelOverNm = 0;      // the wheel-over distance ("wol_dist" / 100)
    bool insideTurn = false;     // route monitoring reports the own ship inside a turn
    double AlongRouteOffsetNm() const { return -distanceToGoNm - wheelOverNm; }
};

// The moving target.
struct RouteTarget {
    ce::GeoPoint position{};
    double cogDeg = 0;
    double sogKn = 0;
};

inline constexpr double kRendezvousLegReachNm = 1.0;     // farthest a target may lie off a leg
inline constexpr double kRendezvousMinClosingKn = 0.09;  // slower closing: no rendezvous
inline constexpr double kRendezvousMaxHours = 24.0;      // later: no rendezvous

// The rendezvous at own speed `ownSpeedKn`; none when the target is off the route, moves the
// wrong way for a meeting, closes too slowly, meets after 24 hours or beyond the route's end.
// `nowDays` is the current date-time; Slot and the screen position are left to the caller.
std::optional<RDVPoint> RouteRendezvous(const core::R_typ& route, const OwnShipOnRoute& own,
                                        const RouteTarget& target, double ownSpeedKn, double nowDays);

}  // namespace korvan::targets
