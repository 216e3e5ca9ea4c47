/*
 * Builds a routing request as a tree of objects from the user's choices and a planned route, and
 * prints it as XML. BuildRoutingRequest makes the root and hangs on it what the helpers create:
 * the loading condition, the optimizer settings unless the route is only evaluated, and the
 * waypoints. The helpers return raw pointers that go straight into a Set or Add call and are not
 * deleted here. Printing needs the finished request, whose id the caller supplies.
 */
#include "weatherrouting/RoutingRequestBuilder.h"

#include <QUuid>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "outside/chartengine/geo/Units.h"
#include "routingformats/SWRoutingValues.h"
#include "weatherrouting/TextEdits.h"
#include "xmlbinding/xmlBBuffer.h"

namespace korvan::weatherrouting {

namespace SW = routingformats::SWRouting;

namespace {

// The choices hold positions in these tables, so the order of the entries matters: index 0 is the
// low accuracy, or the narrow spread in the table below.
constexpr int kAccuracyCodes[] = {SW::kAccuracyLow, SW::kAccuracyNormal, SW::kAccuracyHigh};
constexpr int kSpreadCodes[] = {SW::kSpreadNarrow, SW::kSpreadNormal, SW::kSpreadWide};
constexpr uint8_t kGreatCircleLeg = 1, kGreatCircleIntermediate = 2;

// The array's size is deduced, so the clamp follows the table. With three entries -1 gives the
// first and 7 the last, and no index reads outside.
template <size_t N>
int CodeAt(const int (&codes)[N], int index)
{
    return codes[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// The switch has no default, so a compiler can warn when a new goal is not handled. Evaluation
// ends at 0, which does not reach a request because no optimizer settings are made for it.
int PriorityOf(RoutingGoal goal)
{
    switch (goal) {
    case RoutingGoal::TargetArrivalTime: return SW::kPriorityFixedTargetArrivalTime;
    case RoutingGoal::ShortestSailingTime: return SW::kPriorityShortestSailingTime;
    case RoutingGoal::LowestFuelConsumption: return SW::kPriorityLowestFuelConsumption;
    case RoutingGoal::LowestTotalCost: return SW::kPriorityLowestTotalCost;
    case RoutingGoal::EvaluateRoute: break;
    }
    return 0;
}

SW::BasicLoadingCondition* LoadingCondition(const RequestChoices& c)
{
    auto* loading = new SW::BasicLoadingCondition;
    loading->Displacement = c.displacement;
    loading->Lcg = c.lcgM;
    loading->MeanDraught = c.meanDraughtM;
    loading->TPI = c.tpi;
    loading->Trim = c.trimM;
    // A count that is missing and a count of 0 are treated alike: the flag stays unset.
    if (c.containersInStack && *c.containersInStack != 0) {
        loading->NoOfContainersInStack = *c.containersInStack;
        loading->HasNoOfContainersInStack = 1;
    }
    return loading;
}

SW::OptimizerSettings* OptimizerSettingsOf(const RequestChoices& c)
{
    auto* settings = new SW::OptimizerSettings;
    settings->Priority = PriorityOf(c.goal);
    // The choices are whole steps and the request takes units: 7 half metres become 3.5 m, and 145
    // tenths below become 14.5 kn. Without useMaxWaves the constraint is left untouched.
    if (c.useMaxWaves) settings->MaxWaveHeightConstraint = c.maxWavesHalfMetres * 0.5;
    settings->MinSpeed = c.speedMinTenthsKn * 0.1;
    settings->MaxSpeed = c.speedMaxTenthsKn * 0.1;
    settings->Accuracy = CodeAt(kAccuracyCodes, c.accuracyIndex);
    settings->GeographicSpread = CodeAt(kSpreadCodes, c.spreadIndex);
    // Only these two goals depend on an arrival time; for the others it stays unset.
    if (c.goal == RoutingGoal::TargetArrivalTime || c.goal == RoutingGoal::LowestTotalCost)
        settings->TargetArrivalTime = c.targetArrival;
    if (c.goal == RoutingGoal::LowestTotalCost) {
        auto* costs = new SW::OptimizerExplicitCosts;
        costs->DayCost = c.dayCost;
        costs->EarlyArrivalCost = c.earlyCost;
        costs->LateArrivalCost = c.lateCost;
        // The one fuel price of the choices is used for all five fuels.
        costs->GasCost = costs->HSDOCost = costs->HSFOCost = costs->LSDOCost = costs->LSFOCost = c.fuelCost;
        settings->SetCosts(costs);
    }
    return settings;
}

SW::Waypoint* WaypointOf(const core::WP_typ& wp, bool last)
{
    auto* w = new SW::Waypoint;
    w->Lat = ce::geo::nrm2deg(wp.lat);
    w->Lon = ce::geo::nrm2deg(wp.lon);
    w->LegDistance = wp.legDistance;
    w->LegCourse = wp.legCourse;
    // The condition is the whole "speed set or last". A speed set by the user must not be changed,
    // and no leg starts at the last waypoint, so neither is open to optimization. The track
    // follows the same rule, with xtd in place of the speed.
    w->LegIsSpeedOptimizable = wp.legSpeed != 0 || last ? SW::kTriFalse : SW::kTriTrue;
    if (wp.legSpeed != 0) w->LegSpeedSetting = wp.legSpeed / 10.0;
    w->LegIsTrackOptimizable = wp.xtd != 0 || last ? SW::kTriFalse : SW::kTriTrue;
    w->LegType = wp.legGeometry == kGreatCircleLeg ? SW::kLegGC : SW::kLegRL;
    // Minutes become hours: 90 gives 1.5. The same test makes the waypoint a stop further down.
    if (wp.stayMinutes > 0) w->StoppageDuration = wp.stayMinutes / 60.0;
    // Says explicitly that the time is nil, as the planned route brings no arrival time for the
    // waypoint.
    auto* time = new SW::Nillable_Value;
    time->nil = 1;
    w->SetTime(time);
    w->WaypointType = wp.stayMinutes > 0 ? SW::kWaypointStop : SW::kWaypointUser;
    return w;
}


}  // namespace

std::string NewRequestId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); }

std::unique_ptr<SW::Request> BuildRoutingRequest(const RequestChoices& choices, const core::R_typ& route,
                                                 const std::string& requestId)
{
    // A leg needs two waypoints. Callers must test for the null returned here before they print.
    if (route.routeId == 0 || route.count < 2) return nullptr;
    auto request = std::make_unique<SW::Request>();
    request->SetProlog("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n");
    request->SetXmlnsXsi("http://www.w3.org/2001/XMLSchema-instance");
    request->SetRequestID(requestId);
    const bool evaluate = choices.goal == RoutingGoal::EvaluateRoute;
    request->requestType = evaluate ? SW::kEvaluateRoute : SW::kOptimizeRoute;
    request->SetBasicLoadingCondition(LoadingCondition(choices));
    if (!evaluate) request->SetOptSettings(OptimizerSettingsOf(choices));

    auto* r = new SW::Route;
    r->ETD = choices.departure;
    r->RouteId = !choices.routeName.empty() ? choices.routeName
                 : evaluate                 ? "Route for evaluation " + choices.today
                                            : "Route for optimization " + choices.today;
    r->RouteSpeedSetting = route.defaultSpeed / 10.0;
    // Keeps the index within the route's fixed array, even if its count is larger.
    const int count = std::min(route.count, core::kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        // Points in between on a great circle are left out, since the waypoint that starts the leg
        // already carries the type GC. The last waypoint is told by its place in the route, not by
        // the number added, so skipped points do not shift it.
        if (wp.legGeometry == kGreatCircleIntermediate) continue;
        r->AddWaypoint(WaypointOf(wp, i == count - 1));
    }
    request->SetRoute(r);
    return request;
}

std::string PrintRoutingRequest(const SW::Request& request)
{
    xmlb::xmlBStringBuffer buffer;
    request.Print(buffer);
    return buffer.TakeText();
}

// The route's name only has to contain a case's name, in upper or lower case, but the goal must
// match exactly. "My case1 eu-us trip" finds an id for TargetArrivalTime and nothing for
// ShortestSailingTime. The first match in the table wins.
std::optional<std::string> CannedDemoRequestId(const std::string& routeName, RoutingGoal goal)
{
    static const struct {
        const char* name;
        RoutingGoal goal;
        const char* id;
    } kCases[] = {
        {"Case2 South Africa-Australia", RoutingGoal::EvaluateRoute, "3cfedd98-a87c-4f29-92a7-7a63a2001e0b"},
        {"Case2 South Africa-Australia", RoutingGoal::TargetArrivalTime, "b2116a3d-78fe-4504-bab2-b4559896723d"},
        {"Case1 EU-US", RoutingGoal::EvaluateRoute, "f41ec8c2-b982-4577-a872-1a89989773c0"},
        {"Case1 EU-US", RoutingGoal::TargetArrivalTime, "c12d6916-654f-44b1-8f4c-05dc0884132f"},
        {"Europa - USA 4", RoutingGoal::TargetArrivalTime, "21baef6b-4f2f-471a-b238-5a9a7794bffa"},
    };
    for (const auto& c : kCases)
        if (ContainsIgnoringCase(routeName, c.name) && c.goal == goal) return std::string(c.id);
    return std::nullopt;
}

}  // namespace korvan::weatherrouting
