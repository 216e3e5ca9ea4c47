/*
 * Describes the request document as constant tables that the shared SWRoutingElement code works
 * from, so nearly all of it is data. A table lists the attributes or members of one class, and
 * SW_ELEMENT ties it to that class. Request has a row for Route, and Route one for Waypoint, so a
 * document is handled level by level. Request alone adds code, for the prolog that stands outside
 * its element.
 */
#include "routingformats/SWRoutingRequest.h"

#include "routingformats/SWRoutingDescriptions.h"
#include "routingformats/SWRoutingValues.h"

namespace korvan::routingformats::SWRouting {

using namespace descriptions;

namespace {

// The prefix is part of the name, so a document using this attribute must also declare xsi;
// Request carries that declaration in xmlnsXsi.
const AttributeDescription kNillableAttributes[] = {
    {"xsi:nil", AttrKind::BooleanWord, &MemberField<&Nillable_Value::nil>}};
const MemberDescription kNillableContent[] = {
    {"", "", ValueKind::Text, false, kPresent, &MemberField<&Nillable_Value::value>}};

// The header's GetTime and SetTime pass 10, the zero-based place of the Time row. Adding or moving
// a row above it means changing that number too.
const MemberDescription kWaypointMembers[] = {
    SW_VALUE(Double, Waypoint, Lat, kMandatory, kPresent),
    SW_VALUE(Double, Waypoint, LegCourse, kMandatory, kPresent),
    SW_VALUE(Double, Waypoint, LegDistance, kMandatory, kPresent),
    SW_VALUE(TriState, Waypoint, LegIsSpeedOptimizable, kMandatory, kPresent),
    SW_VALUE(TriState, Waypoint, LegIsTrackOptimizable, kMandatory, kPresent),
    SW_VALUE(Double, Waypoint, LegSpeedSetting, kOptional, kPresent),
    SW_ENUM(Waypoint, LegType, kLegTypeEnumType, kMandatory, kPresent),
    SW_VALUE(Double, Waypoint, Lon, kMandatory, kPresent),
    SW_VALUE(Text, Waypoint, Name, kMandatory, kPresent),
    SW_VALUE(Double, Waypoint, StoppageDuration, kMandatory, kPresent),
    SW_CHILD(Time, Nillable_Value, kMandatory, kPresent),
    SW_ENUM(Waypoint, WaypointType, kWaypointTypeEnumType, kMandatory, kPresent),
};

const MemberDescription kRouteMembers[] = {
    SW_VALUE(Text, Route, ETD, kMandatory, kAlways),
    SW_VALUE(Text, Route, RouteId, kOptional, kPresent),
    SW_VALUE(Double, Route, RouteSpeedSetting, kMandatory, kAlways),
    SW_LIST(Waypoints, Waypoint, Waypoint),
};

const MemberDescription kBasicLoadingMembers[] = {
    SW_VALUE(Double, BasicLoadingCondition, Displacement, kMandatory, kPresent),
    SW_VALUE(Double, BasicLoadingCondition, Lcg, kMandatory, kPresent),
    SW_VALUE(Double, BasicLoadingCondition, MeanDraught, kMandatory, kPresent),
    SW_FLAGGED(BasicLoadingCondition, NoOfContainersInStack, kOptional, Written::OnFlagAndValue),
    SW_VALUE(Double, BasicLoadingCondition, TPI, kMandatory, kPresent),
    SW_VALUE(Double, BasicLoadingCondition, Trim, kMandatory, kPresent),
};

const AttributeDescription kRequestAttributes[] = {
    {"xmlns:xsi", AttrKind::RawText, &MemberField<&Request::xmlnsXsi>}};
// The header's child and list numbers 2 to 8 are places in this table. broachCrit and syncRollCrit
// share one class, so the row supplies the element name.
const MemberDescription kRequestMembers[] = {
    SW_VALUE(Text, Request, requestID, kMandatory, kAlways),
    SW_ENUM(Request, requestType, kRequestTypeEnumType, kMandatory, kAlways),
    SW_CHILD(route, Route, kMandatory, kAlways),
    SW_CHILD(basicLoadingCondition, BasicLoadingCondition, kOptional, kPresent),
    SW_CHILD(extendedLoadingCondition, ExtendedLoadingCondition, kOptional, kPresent),
    SW_LIST(evalPoints, VesselPosition, VesselPosition),
    SW_CHILD(broachCrit, DynStabCriteria, kOptional, kPresent),
    SW_CHILD(syncRollCrit, DynStabCriteria, kOptional, kPresent),
    SW_CHILD(optSettings, OptimizerSettings, kOptional, kPresent),
};

}  // namespace

SW_ELEMENT(Nillable_Value, "Nillable_Value", Value, true, true, kNillableAttributes, kNillableContent)
SW_ELEMENT(Waypoint, "Waypoint", Permutation, false, false, {}, kWaypointMembers)
SW_ELEMENT(Route, "route", Sequence, false, false, {}, kRouteMembers)
SW_ELEMENT(BasicLoadingCondition, "basicLoadingCondition", Permutation, false, false, {}, kBasicLoadingMembers)
SW_ELEMENT(Request, "Request", Sequence, false, false, kRequestAttributes, kRequestMembers)

void Request::Print(xmlb::xmlBBuffer& buffer, std::string_view openTag, std::string_view closeTag, int reserved) const
{
    // The prolog must go out before the base class writes the opening tag; without one, nothing is
    // put in front.
    if (prolog) buffer.PutString(*prolog);
    SWRoutingElement::Print(buffer, openTag, closeTag, reserved);
}

// No table row covers prolog, so it has to be copied by hand here. The cast is unchecked: target
// must really be a Request.
void Request::CopyExtraTo(SWRoutingElement& target) const { static_cast<Request&>(target).SetProlog(prolog); }

}  // namespace korvan::routingformats::SWRouting
