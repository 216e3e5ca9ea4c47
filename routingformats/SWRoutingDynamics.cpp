/*
 * Builds the tables that say which children each leg-dynamics element has, then the description
 * and constructor of each class. SW_ELEMENT ties a table to a tag, a type code and a factory
 * function, and the constructor hands that description to the base class. The slot numbers in the
 * header's KORVAN_SW_CHILD and KORVAN_SW_LIST lines equal the positions of the entries here, so a
 * table and its class must change together.
 */
#include "routingformats/SWRoutingDynamics.h"

#include "routingformats/SWRoutingDescriptions.h"

namespace korvan::routingformats::SWRouting {

using namespace descriptions;

namespace {

// The tag comes from the entry's name, which works because DoubleMetric honours tag arguments.
#define SW_METRIC(Name) SW_CHILD(Name, DoubleMetric, kOptional, kPresent)

// The items need no wrapper because the array element itself encloses them. The word double is
// only turned into tag text here, so a C++ keyword can serve as the name.
const MemberDescription kArrayOfDoubleMembers[] = {SW_ITEMS(double, sw_double)};
const MemberDescription kArrayOfBooleanMembers[] = {SW_ITEMS(boolean, boolean_element)};
const MemberDescription kDoubleMetricMembers[] = {
    SW_LIST(Advice, ArrayOfDouble, ArrayOfDoubleType),
    SW_VALUE(Double, DoubleMetric, Value, kMandatory, kAlways),
};
const MemberDescription kBoolMetricMembers[] = {
    SW_LIST(Advice, ArrayOfBoolean, ArrayOfBooleanType),
    SW_VALUE(Boolean, BoolMetric, Value, kMandatory, kAlways),
};
// Position occupies slot 1 although it is a plain field, so the children have slots 0, 2 and 3.
const MemberDescription kAccelerationMembers[] = {
    SW_METRIC(Longitudinal),
    SW_VALUE(Double, Acceleration, Position, kMandatory, kAlways),
    SW_METRIC(Transverse),
    SW_METRIC(Vertical),
};
const MemberDescription kDynamicStabilityMembers[] = {
    SW_METRIC(LossOfStabIndex),
    SW_METRIC(ParamRollIndex),
    SW_CHILD(SurfAndBroach, BoolMetric, kOptional, kPresent),
    SW_CHILD(SyncRolling, BoolMetric, kOptional, kPresent),
};
const MemberDescription kEffectiveHeelAngleMembers[] = {
    SW_METRIC(Amplitude),
    SW_VALUE(Double, EffectiveHeelAngle, Position, kMandatory, kAlways),
};
const MemberDescription kBendingMomentMembers[] = {
    SW_METRIC(Amplitude),
    SW_VALUE(Double, BendingMoment, Coordinate, kMandatory, kAlways),
};
// BendingMoment stands here under two names: as the single child MaxMoment and as the items inside
// Moments.
const MemberDescription kGirderMembers[] = {
    SW_CHILD(MaxMoment, BendingMoment, kOptional, kPresent),
    SW_LIST(Moments, BendingMoment, BendingMoment),
};
const MemberDescription kSloshingMembers[] = {
    SW_METRIC(LongitudinalIndex),
    SW_VALUE(Text, LngTankSloshing, TankId, kOptional, kPresent),
    SW_METRIC(TransverseIndex),
};
const MemberDescription kRelativeMotionMembers[] = {
    SW_METRIC(BottomSlamming),
    SW_METRIC(GreenWater),
    SW_METRIC(PropEmergence),
};
const MemberDescription kBodyMotionMembers[] = {
    SW_METRIC(Heave), SW_METRIC(Pitch), SW_METRIC(Roll), SW_METRIC(Surge), SW_METRIC(Sway), SW_METRIC(Yaw),
};
// AdviceCourses and AdviceSpeeds hold double items directly, without the ArrayOfDouble rows of a
// metric's Advice.
const MemberDescription kDynamicsMembers[] = {
    SW_LIST(Accelerations, Acceleration, Acceleration),
    SW_LIST(AdviceCourses, double, sw_double),
    SW_LIST(AdviceSpeeds, double, sw_double),
    SW_CHILD(DynamicStabilities, DynamicStability, kOptional, kPresent),
    SW_LIST(EffectiveHeelAngles, EffectiveHeelAngle, EffectiveHeelAngle),
    SW_CHILD(GirderVerticalBendingMoments, GirderBendingMoment, kOptional, kPresent),
    SW_LIST(LngTankSloshings, LngTankSloshing, LngTankSloshing),
    SW_CHILD(RelativeMotions, RelativeMotion, kOptional, kPresent),
    SW_CHILD(RigidBodyMotions, BodyMotion, kOptional, kPresent),
};

#undef SW_METRIC

}  // namespace

// The first flag is false exactly for the classes with a mandatory value, since an empty element
// would lack it. The second is true for DoubleMetric, BoolMetric and BendingMoment, which appear
// under several names; the others keep their own tag, so it must match the holder's entry, as
// RigidBodyMotions does in Dynamics.
SW_ELEMENT(ArrayOfDoubleType, "ArrayOfDouble", Sequence, true, false, {}, kArrayOfDoubleMembers)
SW_ELEMENT(ArrayOfBooleanType, "ArrayOfBoolean", Sequence, true, false, {}, kArrayOfBooleanMembers)
SW_ELEMENT(DoubleMetric, "DoubleMetric", Sequence, false, true, {}, kDoubleMetricMembers)
SW_ELEMENT(BoolMetric, "BoolMetric", Sequence, false, true, {}, kBoolMetricMembers)
SW_ELEMENT(Acceleration, "Acceleration", Sequence, false, false, {}, kAccelerationMembers)
SW_ELEMENT(DynamicStability, "DynamicStabilities", Sequence, true, false, {}, kDynamicStabilityMembers)
SW_ELEMENT(EffectiveHeelAngle, "EffectiveHeelAngle", Sequence, false, false, {}, kEffectiveHeelAngleMembers)
SW_ELEMENT(BendingMoment, "BendingMoment", Sequence, false, true, {}, kBendingMomentMembers)
SW_ELEMENT(GirderBendingMoment, "GirderVerticalBendingMoments", Sequence, true, false, {}, kGirderMembers)
SW_ELEMENT(LngTankSloshing, "LngTankSloshing", Sequence, true, false, {}, kSloshingMembers)
SW_ELEMENT(RelativeMotion, "RelativeMotions", Sequence, true, false, {}, kRelativeMotionMembers)
SW_ELEMENT(BodyMotion, "RigidBodyMotions", Sequence, true, false, {}, kBodyMotionMembers)
SW_ELEMENT(Dynamics, "LegDynamics", Sequence, true, false, {}, kDynamicsMembers)

}  // namespace korvan::routingformats::SWRouting
