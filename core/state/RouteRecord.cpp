/*
 * Defines the route records and monitoring figures, and returns them to their start values in one
 * call, which has to stay in step with the initialisers here.
 */
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"

namespace korvan::core {

R_typ PrimaryRoute;
R_typ SecondaryRoute;
R_typ RouteScratch;
R_typ* ActiveRoute = &PrimaryRoute;

int32_t CurrentWaypointIndex = 0;
double PixelsPerNm = 1.0;
double WheelOverDistance = 0.0;

void StartRoutesAnew()
{
    for (R_typ* route : {&PrimaryRoute, &SecondaryRoute, &RouteScratch}) *route = R_typ();
    // The pointer may have been moved to another record, and clearing the records does not bring
    // it back.
    ActiveRoute = &PrimaryRoute;
    CurrentWaypointIndex = 0;
    PixelsPerNm = 1.0;
    WheelOverDistance = 0.0;
    ClearWaypointMarkers();
}

std::string TooManyWaypointsText(size_t waypoints)
{
    return "Route has " + std::to_string(waypoints) + " waypoints; a route holds at most " +
           std::to_string(kRouteMaxWaypoints);
}
// Spelled out because an empty initialiser would give 0, which marks the first waypoint.
std::array<int32_t, 2> WaypointMarkers{kNoWaypointMarker, kNoWaypointMarker};

}  // namespace korvan::core
