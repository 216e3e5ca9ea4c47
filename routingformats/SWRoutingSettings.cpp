/*
 * Describes the ticket document and the optional parts of a request as constant tables for the
 * shared element code. The main choice in them is between kAlways, where a 0 is a real value and
 * goes out, and kPresent, where a 0 or an unset text means that the element is left out. Nested
 * parts have their own tables, reached through the child and list rows of their holder. Those rows
 * are also addressed by number from the header, so their places matter.
 */
#include "routingformats/SWRoutingSettings.h"

#include "routingformats/SWRoutingDescriptions.h"
#include "routingformats/SWRoutingValues.h"

namespace korvan::routingformats::SWRouting {

using namespace descriptions;

namespace {

// Status is row 1, the number that GetStatus and SetStatus use in the header.
const MemberDescription kTicketMembers[] = {
    SW_VALUE(Text, Ticket, Id, kOptional, kPresent),
    SW_CHILD(Status, TicketStatus, kOptional, kPresent),
};
// The enumeration has the same element name as its holder, so a ticket nests one Status inside
// another. Both rows are written even at 0 seconds remaining.
const MemberDescription kTicketStatusMembers[] = {
    SW_VALUE(Int, TicketStatus, EstimatedSecsRemaining, kMandatory, kAlways),
    SW_ENUM(TicketStatus, Status, kCalculationStatusEnumType, kMandatory, kAlways),
};
// Leaving a field at its initial 0 leaves the setting out: MaxSpeed 0 writes no MaxSpeed element,
// and enumeration code 0 stands for no word. Costs must stay at place 1 for its accessors.
const MemberDescription kOptimizerSettingsMembers[] = {
    SW_ENUM(OptimizerSettings, Accuracy, kOptimizerAccuracyEnumType, kOptional, kPresent),
    SW_CHILD(Costs, OptimizerExplicitCosts, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, DynamicsWaveHeightTriggerLevel, kOptional, kPresent),
    SW_ENUM(OptimizerSettings, GeographicSpread, kOptimizerGeographicSpreadEnumType, kOptional, kPresent),
    SW_VALUE(Boolean, OptimizerSettings, IsNaturalBoilOffFree, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, MaxSeaTempConstraint, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, MaxSpeed, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, MaxWaveHeightConstraint, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, MinSeaTempConstraint, kOptional, kPresent),
    SW_VALUE(Double, OptimizerSettings, MinSpeed, kOptional, kPresent),
    SW_ENUM(OptimizerSettings, Priority, kOptimizerPriorityEnumType, kOptional, kPresent),
    SW_VALUE(Text, OptimizerSettings, TargetArrivalTime, kOptional, kPresent),
};
// Once a Costs element is written it carries all eight numbers, so a cost nobody filled in goes
// out as 0.
const MemberDescription kCostsMembers[] = {
    SW_VALUE(Double, OptimizerExplicitCosts, DayCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, EarlyArrivalCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, GasCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, HSDOCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, HSFOCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, LSDOCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, LSFOCost, kMandatory, kAlways),
    SW_VALUE(Double, OptimizerExplicitCosts, LateArrivalCost, kMandatory, kAlways),
};
// The list accessors in the header use places 3 and 8. NoOfContainersInStack has no flag here,
// unlike in BasicLoadingCondition; its value alone decides.
const MemberDescription kExtendedLoadingMembers[] = {
    SW_VALUE(Double, ExtendedLoadingCondition, GM, kOptional, kPresent),
    SW_VALUE(Double, ExtendedLoadingCondition, GMFreeSurfaceCorr, kOptional, kPresent),
    SW_VALUE(Double, ExtendedLoadingCondition, List, kOptional, kPresent),
    SW_LIST(LngTankFillLevels, LngTankFill, LngTankFill),
    SW_VALUE(Double, ExtendedLoadingCondition, MeanDraught, kOptional, kPresent),
    SW_VALUE(Double, ExtendedLoadingCondition, NoOfContainersInStack, kOptional, kPresent),
    SW_VALUE(Double, ExtendedLoadingCondition, Trim, kOptional, kPresent),
    SW_VALUE(Double, ExtendedLoadingCondition, VCG, kOptional, kPresent),
    SW_LIST(WeightDistribution, SectionWeight, SectionWeight),
};
// An empty tank still reports its level of 0; only TankId may be missing.
const MemberDescription kLngTankFillMembers[] = {
    SW_VALUE(Double, LngTankFill, LngFillLevel, kMandatory, kAlways),
    SW_VALUE(Text, LngTankFill, TankId, kOptional, kPresent),
};
const MemberDescription kSectionWeightMembers[] = {
    SW_VALUE(Double, SectionWeight, R, kMandatory, kAlways),
    SW_VALUE(Double, SectionWeight, RelWeight, kMandatory, kAlways),
    SW_VALUE(Double, SectionWeight, VCG, kMandatory, kAlways),
    SW_VALUE(Double, SectionWeight, X, kMandatory, kAlways),
};
const MemberDescription kVesselPositionMembers[] = {
    SW_VALUE(Double, VesselPosition, X, kMandatory, kAlways),
    SW_VALUE(Double, VesselPosition, Y, kMandatory, kAlways),
    SW_VALUE(Double, VesselPosition, Z, kMandatory, kAlways),
};
// One table serves both broachCrit and syncRollCrit, so a change here alters both elements of the
// request.
const MemberDescription kDynStabMembers[] = {
    SW_VALUE(Double, DynStabCriteria, WaveHeight, kOptional, kPresent),
    SW_VALUE(Double, DynStabCriteria, WaveLength, kOptional, kPresent),
};

}  // namespace

// The names given here are document spellings, not class names; optSettings and
// extendedLoadingCondition also appear as rows in the request's table and have to agree with them.
SW_ELEMENT(Ticket, "Ticket", Sequence, true, false, {}, kTicketMembers)
SW_ELEMENT(TicketStatus, "Status", Sequence, false, false, {}, kTicketStatusMembers)
SW_ELEMENT(OptimizerSettings, "optSettings", Sequence, true, false, {}, kOptimizerSettingsMembers)
SW_ELEMENT(OptimizerExplicitCosts, "Costs", Sequence, false, false, {}, kCostsMembers)
SW_ELEMENT(ExtendedLoadingCondition, "extendedLoadingCondition", Sequence, true, false, {}, kExtendedLoadingMembers)
SW_ELEMENT(LngTankFill, "LngTankFill", Sequence, false, false, {}, kLngTankFillMembers)
SW_ELEMENT(SectionWeight, "SectionWeight", Sequence, false, false, {}, kSectionWeightMembers)
SW_ELEMENT(VesselPosition, "VesselPosition", Sequence, false, false, {}, kVesselPositionMembers)
SW_ELEMENT(DynStabCriteria, "DynStabCriteria", Sequence, true, true, {}, kDynStabMembers)

}  // namespace korvan::routingformats::SWRouting
