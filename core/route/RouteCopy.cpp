/*
 * Copies route records: a range of waypoint slots, or the header together with the slots in use.
 * Starts and counts are limited to the waypoint array before a slot is touched, and a null route
 * ends the call without a report. CopyRouteWaypoints leaves the destination's count as it is, so a
 * caller that inserts or removes waypoints sets it itself.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/route/RouteHelpers.h"

namespace korvan::core {

void CopyRouteWaypoints(R_typ* destination, const R_typ* source, int destStart, int srcStart, int n) {
    if (!destination || !source || n <= 0) return;
    if (destStart < 0 || destStart >= kRouteMaxWaypoints || srcStart < 0 || srcStart >= kRouteMaxWaypoints) return;
    // The smallest limit wins: 10 slots asked for from slot 495 copy 5, as the waypoints end at
    // slot 499.
    const int k = std::min({n, kRouteMaxWaypoints - srcStart, kRouteMaxWaypoints - destStart});
    // Through a copy, so that the ranges may overlap within one route.
    const std::vector<WP_typ> moved(source->waypoints + srcStart, source->waypoints + srcStart + k);
    std::copy(moved.begin(), moved.end(), destination->waypoints + destStart);
}

void CopyRoute(const R_typ* source, R_typ* destination) {
    if (!source || !destination || source == destination) return;
    R_typ& d = *destination;
    const R_typ& s = *source;
    // The header goes field by field, so a field added to R_typ reaches the copy only with a line
    // of its own here.
    d.routeId = s.routeId;
    // The names up to their terminator, at most one short of the field, zero-filled behind.
    std::memset(d.name, 0, sizeof d.name);
    std::memset(d.name2, 0, sizeof d.name2);
    std::memcpy(d.name, s.name, strnlen(s.name, sizeof d.name - 1));
    std::memcpy(d.name2, s.name2, strnlen(s.name2, sizeof d.name2 - 1));
    d.loadPending = s.loadPending;
    d.storeIds = s.storeIds;
    d.turnProblem = s.turnProblem;
    d.joinOnLoad = s.joinOnLoad;
    d.loadedForward = s.loadedForward;
    d.count = s.count;
    d.state = s.state;
    d.value2 = s.value2;
    d.drawnScaleStep = s.drawnScaleStep;
    d.defaultSpeed = s.defaultSpeed;
    d.defaultXtd = s.defaultXtd;
    d.defaultRadius = s.defaultRadius;
    d.extraCount = s.extraCount;
    d.routeFrom = s.routeFrom;
    d.routeTo = s.routeTo;
    d.routeOwner = s.routeOwner;
    d.routeTags = s.routeTags;
    d.routePassword = s.routePassword;
    d.alternatives = s.alternatives;
    // The header count is copied as it stands; the clamp only bounds the slots that are read and
    // written.
    const int count = std::clamp(s.count, 0, kRouteMaxWaypoints);
    std::copy(s.waypoints, s.waypoints + count, d.waypoints);
    const int extra = std::clamp<int>(s.extraCount, 0, kRouteSlots - kRouteExtraFirstSlot);
    std::copy(s.waypoints + kRouteExtraFirstSlot, s.waypoints + kRouteExtraFirstSlot + extra,
              d.waypoints + kRouteExtraFirstSlot);
}

}  // namespace korvan::core
