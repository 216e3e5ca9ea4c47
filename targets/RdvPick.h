#pragma once
// The dragged rendezvous: the operator holds one target's rendezvous point and moves it along
// the monitored route; the planner places the point at the route position under the mouse and
// finds the own speed that meets the target there. Where the target cannot reach the point in
// a day, or the speed needed lies outside what can meet it, the meeting is computed along the
// route at the nearest speed that can. Distances NM, speeds knots, times hours.

#include <optional>

#include "targets/RdvRoute.h"

namespace korvan::targets {

inline constexpr double kRendezvousMaxOwnSpeedKn = 50.0;   // the fastest own speed offered
inline constexpr double kRendezvousSpeedMarginKn = 0.1;    // same-way targets: own speed this far off theirs
inline constexpr double kRendezvousStillTargetKn = 0.1;    // slower: the target counts as not moving
inline constexpr double kRendezvousLatestHours = 23.999884;
inline constexpr double kRendezvousShortestHours = 0.000115740740;

struct DraggedRendezvous {
    RDVPoint point;          // the rendezvous; Slot and the screen position are left to the caller
    double ownSpeedKn = 0;   // the own speed that meets the target there
};

// The rendezvous with `target` at the route position nearest to `picked` (never behind the own
// ship), and the own speed it needs; `ownSpeedKn` is the planned own speed, used for a target
// that does not move. None when the target lies more than 1 NM off the route, comes towards
// the own ship from behind, or cannot be met at any speed the limits allow.
std::optional<DraggedRendezvous> DragRendezvous(const core::R_typ& route, const OwnShipOnRoute& own,
                                                const RouteTarget& target, const ce::GeoPoint& picked,
                                                double ownSpeedKn, double nowDays);

}  // namespace korvan::targets
