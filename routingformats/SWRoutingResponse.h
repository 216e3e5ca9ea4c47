#pragma once
// The routing response (.rsp): the service's answer to one request, with its status and, on
// success, the evaluated or optimised route: its waypoints with arrival times, leg settings,
// and per leg the predicted performance, forecast weather and ship dynamics. Positions in
// degrees, distances in nautical miles, speeds in knots, durations in hours, times as
// yyyy-mm-ddThh:mm:ss texts.

#include <optional>
#include <string>

#include "routingformats/SWRoutingDynamics.h"
#include "routingformats/SWRoutingElement.h"
#include "routingformats/SWRoutingLeg.h"

namespace korvan::routingformats::SWRouting {

// Members in any order.
class PerformanceWaypoint : public SWRoutingElement {
public:
    PerformanceWaypoint();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetLegDuration, LegDuration)
    KORVAN_SW_CHILD(Dynamics, GetLegDynamics, SetLegDynamics, 5)
    KORVAN_SW_CHILD(Performance, GetLegPerformance, SetLegPerformance, 8)
    KORVAN_SW_CHILD(Weather, GetLegWeather, SetLegWeather, 13)
    KORVAN_SW_TEXT(SetName, Name)
    KORVAN_SW_TEXT(SetTime, Time)

    double Lat = 0;
    double LegCourse = 0;
    double LegDistance = 0;
    std::optional<std::string> LegDuration;
    double LegDurationHours = 0;
    int32_t LegIsSpeedOptimizable = 0;  // plain boolean
    int32_t LegIsTrackOptimizable = 0;  // plain boolean
    double LegSpeedSetting = 0;         // knots
    double LegPowerSetting = 0;
    double LegRpmSetting = 0;           // revolutions per minute
    int32_t LegType = 0;                // LegTypeCode
    double Lon = 0;
    std::optional<std::string> Name;
    double StoppageDuration = 0;        // hours
    double StoppageDurationHours = 0;   // hours
    std::optional<std::string> Time;    // arrival
    int32_t WaypointType = 0;           // WaypointTypeCode
    int32_t HasStoppageDuration = 0;
    int32_t HasStoppageDurationHours = 0;
};

// Totals are written when their flag is set, whatever the value.
class EvaluatedRoute : public SWRoutingElement {
public:
    EvaluatedRoute();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetRouteId, RouteId)
    KORVAN_SW_LIST(PerformanceWaypoint, AddWaypoint, WaypointCount, WaypointAt, 1)

    std::optional<std::string> RouteId;
    double TotalDistance = 0;                     // nautical miles
    double TotalFuelConsumptionFO = 0;            // tonnes
    double TotalFuelConsumptionDO = 0;
    double TotalFuelConsumptionGas = 0;
    double AverageResistance = 0;
    double AverageShaftPower = 0;
    double AverageSpeed = 0;                      // knots
    double TotalEquivalentEnergyConsumption = 0;  // MWh
    int32_t HasTotalDistance = 0;
    int32_t HasTotalFuelConsumptionFO = 0;
    int32_t HasTotalFuelConsumptionDO = 0;
    int32_t HasTotalFuelConsumptionGas = 0;
    int32_t HasAverageResistance = 0;
    int32_t HasAverageShaftPower = 0;
    int32_t HasAverageSpeed = 0;
    int32_t HasTotalEquivalentEnergyConsumption = 0;
};

class Response : public SWRoutingElement {
public:
    Response();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(EvaluatedRoute, GetEvaluatedRoute, SetEvaluatedRoute, 6)
    void SetErrorMessage(std::optional<std::string> text) { errorMessage = std::move(text); }
    void SetRequestID(std::optional<std::string> text) { requestID = std::move(text); }
    void SetResponseID(std::optional<std::string> text) { responseID = std::move(text); }
    void SetTicketID(std::optional<std::string> text) { ticketID = std::move(text); }

    std::optional<std::string> responseID;
    std::optional<std::string> requestID;
    int32_t requestType = 0;  // RequestTypeCode
    int32_t status = 0;       // CalculationStatusCode; only CompletedWithSuccess carries a route
    std::optional<std::string> ticketID;
    std::optional<std::string> errorMessage;
};

}  // namespace korvan::routingformats::SWRouting
