/*
 * Declares the tree of elements below a leg's dynamics, with Dynamics at the top and the two
 * metric classes near the leaves. Children and lists are reached through macro-made accessors,
 * whose last argument is the entry's slot in the class's member table; plain values are public
 * fields that the table binds by member pointer. Inserting, removing or moving a table entry
 * therefore shifts the slots after it, and the numbers here must follow.
 */
#pragma once
// The ship-motion and stability results of a leg ("LegDynamics"): accelerations, seakeeping
// metrics with their advice tables, dynamic-stability indices, heel angles, girder bending
// moments, LNG tank sloshing, relative and rigid-body motions. Only carried: nothing in the
// program reads the values. Every content is a sequence; Position, Value and Coordinate are
// mandatory and always written.

#include <optional>
#include <string>

#include "routingformats/SWRoutingElement.h"
#include "routingformats/SWRoutingValues.h"

namespace korvan::routingformats::SWRouting {

// One row of a DoubleMetric's Advice table.
class ArrayOfDoubleType : public SWRoutingElement {
public:
    // SW_ELEMENT defines this constructor and the description below; a new object starts with no
    // more than the defaults written in its class.
    ArrayOfDoubleType();
    // One description serves all objects of the class, and the tables of holder classes store its
    // address.
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(sw_double, AddDouble, DoubleCount, DoubleAt, 0)
};

// The boolean counterpart of ArrayOfDoubleType: one row of a BoolMetric's Advice table.
class ArrayOfBooleanType : public SWRoutingElement {
public:
    ArrayOfBooleanType();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(boolean_element, AddBoolean, BooleanCount, BooleanAt, 0)
};

// Named by its holder.
class DoubleMetric : public SWRoutingElement {
public:
    DoubleMetric();
    static const ElementDescription kDescription;
    // Each list entry is a whole row, so a table of 2 rows with 3 numbers each gives AdviceCount 2
    // and three doubles in each row. Value is slot 1 and needs no number here because it is bound
    // as a field.
    KORVAN_SW_LIST(ArrayOfDoubleType, AddAdvice, AdviceCount, AdviceAt, 0)
    double Value = 0;
};

// Named by its holder.
class BoolMetric : public SWRoutingElement {
public:
    BoolMetric();
    static const ElementDescription kDescription;
    // Value below is bound as ValueKind::Boolean through an untyped pointer, so the compiler does
    // not notice if its type and that kind drift apart.
    KORVAN_SW_LIST(ArrayOfBooleanType, AddAdvice, AdviceCount, AdviceAt, 0)
    int32_t Value = 0;  // plain boolean
};

// Slot 1 is missing from the accessors because it belongs to Position, which stands between
// Longitudinal and Transverse in the table.
class Acceleration : public SWRoutingElement {
public:
    Acceleration();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetLongitudinal, SetLongitudinal, 0)
    KORVAN_SW_CHILD(DoubleMetric, GetTransverse, SetTransverse, 2)
    KORVAN_SW_CHILD(DoubleMetric, GetVertical, SetVertical, 3)
    double Position = 0;
};

// The four children are optional; two carry numbers and two carry booleans, so the metric class
// differs between slots 1 and 2.
class DynamicStability : public SWRoutingElement {
public:
    DynamicStability();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetLossOfStabIndex, SetLossOfStabIndex, 0)
    KORVAN_SW_CHILD(DoubleMetric, GetParamRollIndex, SetParamRollIndex, 1)
    KORVAN_SW_CHILD(BoolMetric, GetSurfAndBroach, SetSurfAndBroach, 2)
    KORVAN_SW_CHILD(BoolMetric, GetSyncRolling, SetSyncRolling, 3)
};

// Amplitude may be absent, while Position is required on reading.
class EffectiveHeelAngle : public SWRoutingElement {
public:
    EffectiveHeelAngle();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetAmplitude, SetAmplitude, 0)
    double Position = 0;
};

// Named by its holder.
class BendingMoment : public SWRoutingElement {
public:
    BendingMoment();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetAmplitude, SetAmplitude, 0)
    double Coordinate = 0;
};

// MaxMoment is stored as an element of its own; nothing here derives it from the Moments list or
// keeps the two in agreement.
class GirderBendingMoment : public SWRoutingElement {
public:
    GirderBendingMoment();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(BendingMoment, GetMaxMoment, SetMaxMoment, 0)
    KORVAN_SW_LIST(BendingMoment, AddMoment, MomentCount, MomentAt, 1)
};

// TankId holds slot 1 between the two indices. Being optional, it keeps an absent tank name apart
// from a present one.
class LngTankSloshing : public SWRoutingElement {
public:
    LngTankSloshing();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetLongitudinalIndex, SetLongitudinalIndex, 0)
    KORVAN_SW_CHILD(DoubleMetric, GetTransverseIndex, SetTransverseIndex, 2)
    KORVAN_SW_TEXT(SetTankId, TankId)
    std::optional<std::string> TankId;
};

class RelativeMotion : public SWRoutingElement {
public:
    RelativeMotion();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetBottomSlamming, SetBottomSlamming, 0)
    KORVAN_SW_CHILD(DoubleMetric, GetGreenWater, SetGreenWater, 1)
    KORVAN_SW_CHILD(DoubleMetric, GetPropEmergence, SetPropEmergence, 2)
};

// The six slots follow the alphabetical order of the names, which is also their order in the
// table.
class BodyMotion : public SWRoutingElement {
public:
    BodyMotion();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, GetHeave, SetHeave, 0)
    KORVAN_SW_CHILD(DoubleMetric, GetPitch, SetPitch, 1)
    KORVAN_SW_CHILD(DoubleMetric, GetRoll, SetRoll, 2)
    KORVAN_SW_CHILD(DoubleMetric, GetSurge, SetSurge, 3)
    KORVAN_SW_CHILD(DoubleMetric, GetSway, SetSway, 4)
    KORVAN_SW_CHILD(DoubleMetric, GetYaw, SetYaw, 5)
};

// Lists and single children share one numbering from 0 to 8. DynamicStabilities, RelativeMotions
// and RigidBodyMotions are single elements despite their plural names, so they have Get and Set
// instead of Add, Count and At.
class Dynamics : public SWRoutingElement {
public:
    Dynamics();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(Acceleration, AddAcceleration, AccelerationCount, AccelerationAt, 0)
    KORVAN_SW_LIST(sw_double, AddAdviceCourse, AdviceCourseCount, AdviceCourseAt, 1)
    KORVAN_SW_LIST(sw_double, AddAdviceSpeed, AdviceSpeedCount, AdviceSpeedAt, 2)
    KORVAN_SW_CHILD(DynamicStability, GetDynamicStabilities, SetDynamicStabilities, 3)
    KORVAN_SW_LIST(EffectiveHeelAngle, AddEffectiveHeelAngle, EffectiveHeelAngleCount, EffectiveHeelAngleAt, 4)
    KORVAN_SW_CHILD(GirderBendingMoment, GetGirderVerticalBendingMoments, SetGirderVerticalBendingMoments, 5)
    KORVAN_SW_LIST(LngTankSloshing, AddLngTankSloshing, LngTankSloshingCount, LngTankSloshingAt, 6)
    KORVAN_SW_CHILD(RelativeMotion, GetRelativeMotions, SetRelativeMotions, 7)
    KORVAN_SW_CHILD(BodyMotion, GetRigidBodyMotions, SetRigidBodyMotions, 8)
};

}  // namespace korvan::routingformats::SWRouting
