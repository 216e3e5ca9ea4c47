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

class ArrayOfDoubleType : public SWRoutingElement {
public:
    ArrayOfDoubleType();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(sw_double, Double, 0)
};

class ArrayOfBooleanType : public SWRoutingElement {
public:
    ArrayOfBooleanType();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(boolean_element, Boolean, 0)
};

// Named by its holder.
class DoubleMetric : public SWRoutingElement {
public:
    DoubleMetric();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(ArrayOfDoubleType, Advice, 0)
    double Value = 0;
};

// Named by its holder.
class BoolMetric : public SWRoutingElement {
public:
    BoolMetric();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(ArrayOfBooleanType, Advice, 0)
    int32_t Value = 0;  // plain boolean
};

class Acceleration : public SWRoutingElement {
public:
    Acceleration();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, Longitudinal, 0)
    KORVAN_SW_CHILD(DoubleMetric, Transverse, 2)
    KORVAN_SW_CHILD(DoubleMetric, Vertical, 3)
    double Position = 0;
};

class DynamicStability : public SWRoutingElement {
public:
    DynamicStability();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, LossOfStabIndex, 0)
    KORVAN_SW_CHILD(DoubleMetric, ParamRollIndex, 1)
    KORVAN_SW_CHILD(BoolMetric, SurfAndBroach, 2)
    KORVAN_SW_CHILD(BoolMetric, SyncRolling, 3)
};

class EffectiveHeelAngle : public SWRoutingElement {
public:
    EffectiveHeelAngle();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, Amplitude, 0)
    double Position = 0;
};

// Named by its holder.
class BendingMoment : public SWRoutingElement {
public:
    BendingMoment();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, Amplitude, 0)
    double Coordinate = 0;
};

class GirderBendingMoment : public SWRoutingElement {
public:
    GirderBendingMoment();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(BendingMoment, MaxMoment, 0)
    KORVAN_SW_LIST(BendingMoment, Moment, 1)
};

class LngTankSloshing : public SWRoutingElement {
public:
    LngTankSloshing();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, LongitudinalIndex, 0)
    KORVAN_SW_CHILD(DoubleMetric, TransverseIndex, 2)
    KORVAN_SW_TEXT(TankId)
    std::optional<std::string> TankId;
};

class RelativeMotion : public SWRoutingElement {
public:
    RelativeMotion();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, BottomSlamming, 0)
    KORVAN_SW_CHILD(DoubleMetric, GreenWater, 1)
    KORVAN_SW_CHILD(DoubleMetric, PropEmergence, 2)
};

class BodyMotion : public SWRoutingElement {
public:
    BodyMotion();
    static const ElementDescription kDescription;
    KORVAN_SW_CHILD(DoubleMetric, Heave, 0)
    KORVAN_SW_CHILD(DoubleMetric, Pitch, 1)
    KORVAN_SW_CHILD(DoubleMetric, Roll, 2)
    KORVAN_SW_CHILD(DoubleMetric, Surge, 3)
    KORVAN_SW_CHILD(DoubleMetric, Sway, 4)
    KORVAN_SW_CHILD(DoubleMetric, Yaw, 5)
};

class Dynamics : public SWRoutingElement {
public:
    Dynamics();
    static const ElementDescription kDescription;
    KORVAN_SW_LIST(Acceleration, Acceleration, 0)
    KORVAN_SW_LIST(sw_double, AdviceCourse, 1)
    KORVAN_SW_LIST(sw_double, AdviceSpeed, 2)
    KORVAN_SW_CHILD(DynamicStability, DynamicStabilities, 3)
    KORVAN_SW_LIST(EffectiveHeelAngle, EffectiveHeelAngle, 4)
    KORVAN_SW_CHILD(GirderBendingMoment, GirderVerticalBendingMoments, 5)
    KORVAN_SW_LIST(LngTankSloshing, LngTankSloshing, 6)
    KORVAN_SW_CHILD(RelativeMotion, RelativeMotions, 7)
    KORVAN_SW_CHILD(BodyMotion, RigidBodyMotions, 8)
};

}  // namespace korvan::routingformats::SWRouting
