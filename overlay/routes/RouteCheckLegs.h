#pragma once
// The pieces of a route that the anti-grounding route check tests: around each waypoint the turn
// area between the corridors of the two legs that meet there, and along each leg its cross-track
// corridor cut into pieces of at most 20 NM. Positions in chart units, lengths in NM.

#include <vector>

#include "chartview/RouteCheck.h"
#include "core/state/RouteRecord.h"

namespace korvan::overlay {

// The check pieces of leg `a` (waypoint a to a + 1) of `route`, whose turn points are computed:
// the turn area at waypoint a (piece 0, for a >= 1) and the corridor pieces 1, 2, ... of the leg
// in order from its start. None for a leg that does not exist, whose end waypoint lies at 0, 0
// or whose two waypoints coincide; only the turn area when the leg's straight part is empty.
std::vector<chartview::TRouteCheckLeg> BuildRouteCheckLegs(const core::R_typ& route, int a);

}  // namespace korvan::overlay
