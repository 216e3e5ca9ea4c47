/*
 * Translates routed waypoints into what the chart geometry works with: degrees into chart
 * coordinates, time texts into date-times, and pairs of waypoints into legs. A null response or
 * route passes through as null and a count of 0, so callers can test the count alone.
 */
#include "weatherrouting/RouteLegs.h"

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "routingformats/SWRoutingValues.h"
#include "weather/VariantTime.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::weatherrouting {

const EvaluatedRoute* RouteOf(const routingformats::SWRouting::Response* response)
{
    return response ? response->GetEvaluatedRoute() : nullptr;
}

int WaypointCount(const EvaluatedRoute* route) { return route ? route->WaypointCount() : 0; }

ce::GeoPoint PositionOf(const PerformanceWaypoint& waypoint)
{
    // The longitude comes first in a GeoPoint.
    return ce::GeoPoint{ce::geo::deg2nrm(waypoint.Lon), ce::geo::deg2nrm(waypoint.Lat)};
}

double TimeOf(const PerformanceWaypoint& waypoint)
{
    // Checked before the dereference, so that a missing time reaches callers as an exception they
    // can catch.
    if (!waypoint.Time) throw std::range_error("waypoint without time");
    return SWRoutingManager::ParseIsoDateTime(*waypoint.Time);
}

double VariantTimeOf(const PerformanceWaypoint& waypoint) { return weather::DateTimeToVariantTime(TimeOf(waypoint)); }

Leg RhumbLeg(const PerformanceWaypoint& from, const PerformanceWaypoint& to)
{
    Leg leg;
    ce::geo::RL_InvPosComputation(PositionOf(from), PositionOf(to), &leg.distanceNm, &leg.courseRad);
    return leg;
}

Leg LegOfType(const PerformanceWaypoint& from, const PerformanceWaypoint& to)
{
    // A leg's type is held by the waypoint it starts from; the type of `to` belongs to the leg
    // after it.
    if (from.LegType != routingformats::SWRouting::kLegGC) return RhumbLeg(from, to);
    Leg leg;
    ce::geo::InvPosComputation(PositionOf(from), PositionOf(to), &leg.distanceNm, &leg.courseRad);
    return leg;
}

double CourseDegrees(const Leg& leg)
{
    double degrees = ce::geo::rad2deg(leg.courseRad);
    // The western half is negative: -pi/2 gives -90 and becomes 270.
    if (degrees < 0) degrees += 360;
    return degrees;
}

}  // namespace korvan::weatherrouting
