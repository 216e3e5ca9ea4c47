#pragma once
// The routing request ("Request", the .req document the program writes and the .prc document
// the service returns): the request id and type, the route with its waypoints, and optionally
// the loading conditions, evaluation points, stability criteria and optimiser settings
// (SWRoutingSettings.h). Positions in degrees, speeds in knots, durations in hours, draughts
// in metres.

#include <optional>
#include <string>

#include "routingformats/SWRoutingElement.h"
#include "routingformats/SWRoutingSettings.h"

namespace korvan::routingformats::SWRouting {

// A text that may be marked nil (xsi:nil); the holder names the element ("Time").
class Nillable_Value : public SWRoutingElement {
public:
    Nillable_Value();
    static const ElementDescription kDescription;
    void SetValue(std::optional<std::string> text) { value = std::move(text); }

    std::optional<std::string> value;
    int32_t nil = 0;  // 0/1
};

// A waypoint of the requested route; members in any order, LegSpeedSetting optional.
class Waypoint : public SWRoutingElement {
public:
    Waypoint();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetName, Name)
    KORVAN_SW_CHILD(Nillable_Value, GetTime, SetTime, 10)

    double Lat = 0;
    double LegCourse = 0;
    double LegDistance = 0;              // nautical miles
    int32_t LegIsSpeedOptimizable = 0;   // TriStateCode
    int32_t LegIsTrackOptimizable = 0;   // TriStateCode
    double LegSpeedSetting = 0;          // knots
    int32_t LegType = 0;                 // LegTypeCode
    double Lon = 0;
    std::optional<std::string> Name;
    double StoppageDuration = 0;         // hours
    int32_t WaypointType = 0;            // WaypointTypeCode
};

class Route : public SWRoutingElement {
public:
    Route();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetETD, ETD)
    KORVAN_SW_TEXT(SetRouteId, RouteId)
    KORVAN_SW_LIST(Waypoint, AddWaypoint, WaypointCount, WaypointAt, 3)

    std::optional<std::string> ETD;  // yyyy-mm-ddThh:mm:ss
    std::optional<std::string> RouteId;
    double RouteSpeedSetting = 0;    // knots
};

// Members in any order; NoOfContainersInStack is written when its flag is set and it is not 0.
class BasicLoadingCondition : public SWRoutingElement {
public:
    BasicLoadingCondition();
    static const ElementDescription kDescription;

    double Displacement = 0;
    double Lcg = 0;
    double MeanDraught = 0;  // metres
    double NoOfContainersInStack = 0;
    double TPI = 0;
    double Trim = 0;         // metres
    int32_t HasNoOfContainersInStack = 0;
};

class Request : public SWRoutingElement {
public:
    Request();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(Route, GetRoute, SetRoute, 2)
    KORVAN_SW_CHILD(BasicLoadingCondition, GetBasicLoadingCondition, SetBasicLoadingCondition, 3)
    KORVAN_SW_CHILD(ExtendedLoadingCondition, GetExtendedLoadingCondition, SetExtendedLoadingCondition, 4)
    KORVAN_SW_LIST(VesselPosition, AddVesselPosition, VesselPositionCount, VesselPositionAt, 5)
    KORVAN_SW_CHILD(DynStabCriteria, GetBroachCrit, SetBroachCrit, 6)
    KORVAN_SW_CHILD(DynStabCriteria, GetSyncRollCrit, SetSyncRollCrit, 7)
    KORVAN_SW_CHILD(OptimizerSettings, GetOptSettings, SetOptSettings, 8)
    void SetRequestID(std::optional<std::string> text) { requestID = std::move(text); }
    void SetXmlnsXsi(std::optional<std::string> text) { xmlnsXsi = std::move(text); }
    // The text written in front of "<Request" (for a document read: what stood there).
    void SetProlog(std::optional<std::string> text) { prolog = std::move(text); }

    void Print(xmlb::xmlBBuffer& buffer, std::string_view openTag = {}, std::string_view closeTag = {},
               int reserved = 0) const override;

    std::optional<std::string> requestID;
    int32_t requestType = 0;  // RequestTypeCode
    std::optional<std::string> prolog;
    std::optional<std::string> xmlnsXsi;  // kept and written exactly as it stands

protected:
    void CopyExtraTo(SWRoutingElement& target) const override;
};

}  // namespace korvan::routingformats::SWRouting
