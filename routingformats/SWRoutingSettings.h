#pragma once
// The request's settings: optimiser settings with explicit costs, the extended loading
// condition with its LNG tank fill levels and weight distribution, evaluation points,
// dynamic-stability criteria; and the ticket document that reports a calculation's progress.
// Every content is a sequence; optional numbers are written when not 0.

#include <optional>
#include <string>

#include "routingformats/SWRoutingElement.h"

namespace korvan::routingformats::SWRouting {

class TicketStatus : public SWRoutingElement {
public:
    TicketStatus();
    static const ElementDescription kDescription;
    int32_t EstimatedSecsRemaining = 0;  // seconds
    int32_t Status = 0;                  // CalculationStatusCode
};

class Ticket : public SWRoutingElement {
public:
    Ticket();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetId, Id)
    KORVAN_SW_CHILD(TicketStatus, GetStatus, SetStatus, 1)
    std::optional<std::string> Id;
};

// Costs per 24 hours (day, early and late arrival) and per tonne of fuel.
class OptimizerExplicitCosts : public SWRoutingElement {
public:
    OptimizerExplicitCosts();
    static const ElementDescription kDescription;
    double DayCost = 0;
    double EarlyArrivalCost = 0;
    double GasCost = 0;
    double HSDOCost = 0;
    double HSFOCost = 0;
    double LSDOCost = 0;
    double LSFOCost = 0;
    double LateArrivalCost = 0;
};

class OptimizerSettings : public SWRoutingElement {
public:
    OptimizerSettings();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(OptimizerExplicitCosts, GetCosts, SetCosts, 1)
    KORVAN_SW_TEXT(SetTargetArrivalTime, TargetArrivalTime)

    int32_t Accuracy = 0;  // OptimizerAccuracyCode
    double DynamicsWaveHeightTriggerLevel = 0;
    int32_t GeographicSpread = 0;  // OptimizerGeographicSpreadCode
    int32_t IsNaturalBoilOffFree = 0;  // plain boolean
    double MaxSeaTempConstraint = 0;   // degrees Celsius
    double MaxSpeed = 0;               // knots
    double MaxWaveHeightConstraint = 0;  // metres
    double MinSeaTempConstraint = 0;
    double MinSpeed = 0;
    int32_t Priority = 0;  // OptimizerPriorityCode
    std::optional<std::string> TargetArrivalTime;  // yyyy-mm-ddThh:mm:ss
};

class LngTankFill : public SWRoutingElement {
public:
    LngTankFill();
    static const ElementDescription kDescription;
    KORVAN_SW_TEXT(SetTankId, TankId)
    double LngFillLevel = 0;
    std::optional<std::string> TankId;
};

class SectionWeight : public SWRoutingElement {
public:
    SectionWeight();
    static const ElementDescription kDescription;
    double R = 0;
    double RelWeight = 0;
    double VCG = 0;
    double X = 0;
};

class ExtendedLoadingCondition : public SWRoutingElement {
public:
    ExtendedLoadingCondition();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(LngTankFill, AddLngTankFill, LngTankFillCount, LngTankFillAt, 3)
    KORVAN_SW_LIST(SectionWeight, AddSectionWeight, SectionWeightCount, SectionWeightAt, 8)

    double GM = 0;
    double GMFreeSurfaceCorr = 0;
    double List = 0;
    double MeanDraught = 0;
    double NoOfContainersInStack = 0;
    double Trim = 0;
    double VCG = 0;
};

class VesselPosition : public SWRoutingElement {
public:
    VesselPosition();
    static const ElementDescription kDescription;
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// Wave height and length of a criterion; the request names it ("broachCrit", "syncRollCrit").
class DynStabCriteria : public SWRoutingElement {
public:
    DynStabCriteria();
    static const ElementDescription kDescription;
    double WaveHeight = 0;  // metres
    double WaveLength = 0;  // metres
};

}  // namespace korvan::routingformats::SWRouting
