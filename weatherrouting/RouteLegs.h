#pragma once
// What the manager's operations read of a routed route: its waypoints, their chart positions
// and arrival times, and the leg between two of them.

#include <stdexcept>

#include "outside/chartengine/geo/GeoTypes.h"
#include "routingformats/SWRoutingResponse.h"

namespace korvan::weatherrouting {

using routingformats::SWRouting::EvaluatedRoute;
using routingformats::SWRouting::PerformanceWaypoint;

// The response's route; null without a response or route.
const EvaluatedRoute* RouteOf(const routingformats::SWRouting::Response* response);
int WaypointCount(const EvaluatedRoute* route);

ce::GeoPoint PositionOf(const PerformanceWaypoint& waypoint);
// The arrival time as date-time; std::range_error for a waypoint without a readable Time.
double TimeOf(const PerformanceWaypoint& waypoint);
double VariantTimeOf(const PerformanceWaypoint& waypoint);

struct Leg {
    double distanceNm = 0;
    double courseRad = 0;  // from the first waypoint to the second, -pi..pi
};
// Along the rhumb line.
Leg RhumbLeg(const PerformanceWaypoint& from, const PerformanceWaypoint& to);
// Along the great circle for a GC leg, else the rhumb line.
Leg LegOfType(const PerformanceWaypoint& from, const PerformanceWaypoint& to);
// The course in degrees 0..360.
double CourseDegrees(const Leg& leg);

}  // namespace korvan::weatherrouting
