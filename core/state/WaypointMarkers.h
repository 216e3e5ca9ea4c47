#pragma once
// The two waypoint marker indexes of the main window: waypoints of the primary route that are
// marked (-1: none). Their labels are drawn with a number raised by 1000 and in the marked
// waypoint colour. A route taken from the route library clears them.

#include <array>
#include <cstdint>

namespace korvan::core {

inline constexpr int32_t kNoWaypointMarker = -1;

extern std::array<int32_t, 2> WaypointMarkers;  // waypoint indexes in PrimaryRoute

inline void ClearWaypointMarkers() { WaypointMarkers.fill(kNoWaypointMarker); }
inline bool IsMarkedWaypoint(int32_t index)
{
    return index >= 0 && (WaypointMarkers[0] == index || WaypointMarkers[1] == index);
}

}  // namespace korvan::core
