#pragma once
// The routing request for the current route, in the routing service's message format: the
// request id and type, the loading conditions, the optimizer settings of the goal, and the route
// with its waypoints (great-circle intermediate points left out). Optional number elements whose
// value is 0 are left out by the binding's printer; mandatory ones (a waypoint's Lat and Lon) are
// always written.

#include <memory>
#include <optional>
#include <string>

#include "core/state/RouteRecord.h"
#include "routingformats/SWRoutingRequest.h"

namespace korvan::weatherrouting {

// Item indexes of the request page's "Optimize for".
enum class RoutingGoal : int {
    EvaluateRoute = 0,
    TargetArrivalTime = 1,
    ShortestSailingTime = 2,
    LowestFuelConsumption = 3,
    LowestTotalCost = 4,
};

// What the request page holds, its number edits already converted (0 where they did not).
struct RequestChoices {
    RoutingGoal goal = RoutingGoal::EvaluateRoute;
    std::string routeName;        // empty: a name with `today`
    std::string today;            // "5. Mar"
    std::string departure;        // yyyy-mm-ddThh:mm:ss, local time
    std::string targetArrival;    // yyyy-mm-ddThh:mm:ss
    double meanDraughtM = 0, trimM = 0, displacement = 0, lcgM = 0, tpi = 0;
    std::optional<double> containersInStack;  // none: the edit is empty
    int speedMinTenthsKn = 0, speedMaxTenthsKn = 0;
    bool useMaxWaves = false;
    int maxWavesHalfMetres = 0;
    int accuracyIndex = 0;        // 0 Low, 1 Normal, 2 High
    int spreadIndex = 0;          // 0 Narrow, 1 Normal, 2 Wide
    double dayCost = 0, earlyCost = 0, lateCost = 0, fuelCost = 0;
};

// A new request id: 36 lower-case hexadecimal digits and hyphens (8-4-4-4-12).
std::string NewRequestId();

// The request; none for a route without an id or with fewer than two waypoints.
std::unique_ptr<routingformats::SWRouting::Request> BuildRoutingRequest(const RequestChoices& choices,
                                                                       const core::R_typ& route,
                                                                       const std::string& requestId);

// The printed document: the XML declaration ("utf-16"), a line break and the Request element.
std::string PrintRoutingRequest(const routingformats::SWRouting::Request& request);

// The demo folder's canned request id for a route name and goal; none when no case applies.
std::optional<std::string> CannedDemoRequestId(const std::string& routeName, RoutingGoal goal);

}  // namespace korvan::weatherrouting
