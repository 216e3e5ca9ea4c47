/*
 * Holds the tables by which the shared element code handles a response, from Response through its
 * evaluated route to the single waypoints. Control flow lives in the base class; what is decided
 * here is each member's value kind, whether it is mandatory and when it is written.
 */
#include "routingformats/SWRoutingResponse.h"

#include "routingformats/SWRoutingDescriptions.h"
#include "routingformats/SWRoutingValues.h"

namespace korvan::routingformats::SWRouting {

using namespace descriptions;

namespace {

#define SW_WP(Kind, Name, mandatory) SW_VALUE(Kind, PerformanceWaypoint, Name, mandatory, kPresent)
// The header's accessors for LegDynamics, LegPerformance and LegWeather use the places 5, 8 and 13
// of this table, counted from 0. The two LegIs... members are plain 0/1 here but TriState in the
// request's Waypoint, so the numbers can't be copied across unchanged.
const MemberDescription kPerformanceWaypointMembers[] = {
    SW_WP(Double, Lat, kMandatory),
    SW_WP(Double, LegCourse, kMandatory),
    SW_WP(Double, LegDistance, kMandatory),
    SW_WP(Text, LegDuration, kOptional),
    SW_WP(Double, LegDurationHours, kMandatory),
    SW_CHILD(LegDynamics, Dynamics, kOptional, kPresent),
    SW_WP(Boolean, LegIsSpeedOptimizable, kMandatory),
    SW_WP(Boolean, LegIsTrackOptimizable, kMandatory),
    SW_CHILD(LegPerformance, Performance, kOptional, kPresent),
    SW_WP(Double, LegSpeedSetting, kMandatory),
    SW_WP(Double, LegPowerSetting, kOptional),
    SW_WP(Double, LegRpmSetting, kOptional),
    SW_ENUM(PerformanceWaypoint, LegType, kLegTypeEnumType, kMandatory, kPresent),
    SW_CHILD(LegWeather, Weather, kOptional, kPresent),
    SW_WP(Double, Lon, kMandatory),
    SW_WP(Text, Name, kOptional),
    SW_FLAGGED(PerformanceWaypoint, StoppageDuration, kOptional, Written::OnFlagAndValue),
    SW_FLAGGED(PerformanceWaypoint, StoppageDurationHours, kOptional, Written::OnFlagAndValue),
    SW_WP(Text, Time, kMandatory),
    SW_ENUM(PerformanceWaypoint, WaypointType, kWaypointTypeEnumType, kMandatory, kPresent),
};
#undef SW_WP

// The flag alone decides: a TotalFuelConsumptionGas of 0 with its flag set is written, which keeps
// a real zero apart from a missing total. StoppageDuration above also needs a value.
#define SW_TOTAL(Name) SW_FLAGGED(EvaluatedRoute, Name, kOptional, Written::OnFlag)
const MemberDescription kEvaluatedRouteMembers[] = {
    SW_VALUE(Text, EvaluatedRoute, RouteId, kOptional, kPresent),
    SW_LIST(Waypoints, PerformanceWaypoint, PerformanceWaypoint),
    SW_TOTAL(TotalDistance),
    SW_TOTAL(TotalFuelConsumptionFO),
    SW_TOTAL(TotalFuelConsumptionDO),
    SW_TOTAL(TotalFuelConsumptionGas),
    SW_TOTAL(AverageResistance),
    SW_TOTAL(AverageShaftPower),
    SW_TOTAL(AverageSpeed),
    SW_TOTAL(TotalEquivalentEnergyConsumption),
};
#undef SW_TOTAL

// The first five rows are written for a failed calculation too; errorMessage and evaluatedRoute
// depend on being present.
const MemberDescription kResponseMembers[] = {
    SW_VALUE(Text, Response, responseID, kMandatory, kAlways),
    SW_VALUE(Text, Response, requestID, kMandatory, kAlways),
    SW_ENUM(Response, requestType, kRequestTypeEnumType, kMandatory, kAlways),
    SW_ENUM(Response, status, kCalculationStatusEnumType, kMandatory, kAlways),
    SW_VALUE(Text, Response, ticketID, kMandatory, kAlways),
    SW_VALUE(Text, Response, errorMessage, kOptional, kPresent),
    SW_CHILD(evaluatedRoute, EvaluatedRoute, kOptional, kPresent),
};

}  // namespace

SW_ELEMENT(PerformanceWaypoint, "PerformanceWaypoint", Permutation, false, false, {}, kPerformanceWaypointMembers)
SW_ELEMENT(EvaluatedRoute, "evaluatedRoute", Sequence, true, false, {}, kEvaluatedRouteMembers)
SW_ELEMENT(Response, "Response", Sequence, false, false, {}, kResponseMembers)

}  // namespace korvan::routingformats::SWRouting
