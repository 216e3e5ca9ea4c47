#pragma once
// The front of the routing-service binding: the factory that creates each of the 41 element
// classes, and the acceptor with one reader per class, one per document root, a reader for
// whichever root comes, and the value readers and writers the classes share. One global
// acceptor (SWRoutingAcceptor()) serves every caller; neither object holds state of a read.
//
// Reading a document: put its text into an xmlBStringContext and call the reader of the root
// expected; null means the document is damaged, and the context's ErrorText() then holds the
// first error with the text around it. Nothing is thrown. Writing: build the root through the
// factory or the constructors, Print it with no tags into an xmlBStringBuffer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::routingformats::SWRouting {

class SWRoutingElement;

// The 41 classes in class order (index 0-40; type code 7801 + index).
#define KORVAN_SWROUTING_CLASSES(X)                                                                \
    X(Route) X(Waypoint) X(Nillable_Value) X(BasicLoadingCondition) X(Ticket) X(TicketStatus)       \
    X(OptimizerSettings) X(OptimizerExplicitCosts) X(ExtendedLoadingCondition) X(LngTankFill)       \
    X(SectionWeight) X(VesselPosition) X(DynStabCriteria) X(EvaluatedRoute) X(PerformanceWaypoint)  \
    X(Dynamics) X(Acceleration) X(DoubleMetric) X(ArrayOfDoubleType) X(DynamicStability)            \
    X(BoolMetric) X(ArrayOfBooleanType) X(EffectiveHeelAngle) X(GirderBendingMoment)                \
    X(BendingMoment) X(LngTankSloshing) X(RelativeMotion) X(BodyMotion) X(Performance) X(Weather)   \
    X(Request) X(Response) X(LegTypeEnum) X(WaypointTypeEnum) X(CalculationStatusEnum)              \
    X(OptimizerAccuracyEnum) X(OptimizerGeographicSpreadEnum) X(OptimizerPriorityEnum)              \
    X(RequestTypeEnum) X(boolean_element) X(sw_double)

#define KORVAN_SW_DECLARE(Class) class Class;
KORVAN_SWROUTING_CLASSES(KORVAN_SW_DECLARE)
#undef KORVAN_SW_DECLARE

// Type codes: 7801 + the class index. They are unique within this binding only (the weather
// data-centre binding numbers its own classes from 7801 too); nothing compares them.
enum SWRoutingTypeCode : int32_t {
    kSWRoutingTypeCodeBase = 7800,
#define KORVAN_SW_CODE(Class) kTypeCode_##Class,
    KORVAN_SWROUTING_CLASSES(KORVAN_SW_CODE)
#undef KORVAN_SW_CODE
};

class SWRoutingAcceptor_;

// Each operation returns a new element in its constructed state.
class SWRoutingFactory {
public:
    Route* CreateRoute(SWRoutingAcceptor_* asking) const;
    Waypoint* CreateWaypoint(SWRoutingAcceptor_* asking) const;
    Nillable_Value* CreateNillable_Value(SWRoutingAcceptor_* asking) const;
    BasicLoadingCondition* CreateBasicLoadingCondition(SWRoutingAcceptor_* asking) const;
    Ticket* CreateTicket(SWRoutingAcceptor_* asking) const;
    TicketStatus* CreateTicketStatus(SWRoutingAcceptor_* asking) const;
    OptimizerSettings* CreateOptimizerSettings(SWRoutingAcceptor_* asking) const;
    OptimizerExplicitCosts* CreateOptimizerExplicitCosts(SWRoutingAcceptor_* asking) const;
    ExtendedLoadingCondition* CreateExtendedLoadingCondition(SWRoutingAcceptor_* asking) const;
    LngTankFill* CreateLngTankFill(SWRoutingAcceptor_* asking) const;
    SectionWeight* CreateSectionWeight(SWRoutingAcceptor_* asking) const;
    VesselPosition* CreateVesselPosition(SWRoutingAcceptor_* asking) const;
    DynStabCriteria* CreateDynStabCriteria(SWRoutingAcceptor_* asking) const;
    EvaluatedRoute* CreateEvaluatedRoute(SWRoutingAcceptor_* asking) const;
    PerformanceWaypoint* CreatePerformanceWaypoint(SWRoutingAcceptor_* asking) const;
    Dynamics* CreateDynamics(SWRoutingAcceptor_* asking) const;
    Acceleration* CreateAcceleration(SWRoutingAcceptor_* asking) const;
    DoubleMetric* CreateDoubleMetric(SWRoutingAcceptor_* asking) const;
    ArrayOfDoubleType* CreateArrayOfDoubleType(SWRoutingAcceptor_* asking) const;
    DynamicStability* CreateDynamicStability(SWRoutingAcceptor_* asking) const;
    BoolMetric* CreateBoolMetric(SWRoutingAcceptor_* asking) const;
    ArrayOfBooleanType* CreateArrayOfBooleanType(SWRoutingAcceptor_* asking) const;
    EffectiveHeelAngle* CreateEffectiveHeelAngle(SWRoutingAcceptor_* asking) const;
    GirderBendingMoment* CreateGirderBendingMoment(SWRoutingAcceptor_* asking) const;
    BendingMoment* CreateBendingMoment(SWRoutingAcceptor_* asking) const;
    LngTankSloshing* CreateLngTankSloshing(SWRoutingAcceptor_* asking) const;
    RelativeMotion* CreateRelativeMotion(SWRoutingAcceptor_* asking) const;
    BodyMotion* CreateBodyMotion(SWRoutingAcceptor_* asking) const;
    Performance* CreatePerformance(SWRoutingAcceptor_* asking) const;
    Weather* CreateWeather(SWRoutingAcceptor_* asking) const;
    Request* CreateRequest(SWRoutingAcceptor_* asking) const;
    Response* CreateResponse(SWRoutingAcceptor_* asking) const;
    LegTypeEnum* CreateLegTypeEnum(SWRoutingAcceptor_* asking) const;
    WaypointTypeEnum* CreateWaypointTypeEnum(SWRoutingAcceptor_* asking) const;
    CalculationStatusEnum* CreateCalculationStatusEnum(SWRoutingAcceptor_* asking) const;
    OptimizerAccuracyEnum* CreateOptimizerAccuracyEnum(SWRoutingAcceptor_* asking) const;
    OptimizerGeographicSpreadEnum* CreateOptimizerGeographicSpreadEnum(SWRoutingAcceptor_* asking) const;
    OptimizerPriorityEnum* CreateOptimizerPriorityEnum(SWRoutingAcceptor_* asking) const;
    RequestTypeEnum* CreateRequestTypeEnum(SWRoutingAcceptor_* asking) const;
    boolean_element* Createboolean_element(SWRoutingAcceptor_* asking) const;
    sw_double* Createsw_double(SWRoutingAcceptor_* asking) const;
};

class SWRoutingAcceptor_ {
public:
    // The numbers of the entity errors of this binding ("&a" + other letter, other start).
    static constexpr xmlb::EntityErrorNumbers kEntityErrors{178, 179};

    const SWRoutingFactory& Factory() const { return factory_; }

    // Per class: called just after the element's start-tag text; `closeTag` names the end tag
    // for the classes that their holder names. The new element (owned by the caller), or null
    // with the error in the context.
    Route* ReadRoute(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Waypoint* ReadWaypoint(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Nillable_Value* ReadNillable_Value(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    BasicLoadingCondition* ReadBasicLoadingCondition(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Ticket* ReadTicket(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    TicketStatus* ReadTicketStatus(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    OptimizerSettings* ReadOptimizerSettings(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    OptimizerExplicitCosts* ReadOptimizerExplicitCosts(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    ExtendedLoadingCondition* ReadExtendedLoadingCondition(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    LngTankFill* ReadLngTankFill(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    SectionWeight* ReadSectionWeight(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    VesselPosition* ReadVesselPosition(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    DynStabCriteria* ReadDynStabCriteria(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    EvaluatedRoute* ReadEvaluatedRoute(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    PerformanceWaypoint* ReadPerformanceWaypoint(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Dynamics* ReadDynamics(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Acceleration* ReadAcceleration(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    DoubleMetric* ReadDoubleMetric(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    ArrayOfDoubleType* ReadArrayOfDoubleType(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    DynamicStability* ReadDynamicStability(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    BoolMetric* ReadBoolMetric(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    ArrayOfBooleanType* ReadArrayOfBooleanType(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    EffectiveHeelAngle* ReadEffectiveHeelAngle(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    GirderBendingMoment* ReadGirderBendingMoment(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    BendingMoment* ReadBendingMoment(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    LngTankSloshing* ReadLngTankSloshing(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    RelativeMotion* ReadRelativeMotion(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    BodyMotion* ReadBodyMotion(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Performance* ReadPerformance(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Weather* ReadWeather(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Request* ReadRequest(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    Response* ReadResponse(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    LegTypeEnum* ReadLegTypeEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    WaypointTypeEnum* ReadWaypointTypeEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    CalculationStatusEnum* ReadCalculationStatusEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    OptimizerAccuracyEnum* ReadOptimizerAccuracyEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    OptimizerGeographicSpreadEnum* ReadOptimizerGeographicSpreadEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    OptimizerPriorityEnum* ReadOptimizerPriorityEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    RequestTypeEnum* ReadRequestTypeEnum(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    boolean_element* Readboolean_element(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    sw_double* Readsw_double(
        xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;

    // Document readers: from the context's position, the whole document of that root.
    Ticket* AcceptTicket(xmlb::xmlBContext& context) const;
    // The text before "<Request" (declaration, comments, line breaks) becomes the prolog.
    Request* AcceptRequest(xmlb::xmlBContext& context) const;
    Response* AcceptResponse(xmlb::xmlBContext& context) const;
    LegTypeEnum* AcceptLegTypeEnum(xmlb::xmlBContext& context) const;
    WaypointTypeEnum* AcceptWaypointTypeEnum(xmlb::xmlBContext& context) const;
    CalculationStatusEnum* AcceptCalculationStatusEnum(xmlb::xmlBContext& context) const;
    OptimizerAccuracyEnum* AcceptOptimizerAccuracyEnum(xmlb::xmlBContext& context) const;
    OptimizerGeographicSpreadEnum* AcceptOptimizerGeographicSpreadEnum(xmlb::xmlBContext& context) const;
    OptimizerPriorityEnum* AcceptOptimizerPriorityEnum(xmlb::xmlBContext& context) const;
    RequestTypeEnum* AcceptRequestTypeEnum(xmlb::xmlBContext& context) const;
    // Any of the ten roots above; the class follows from the root's name (Description()).
    SWRoutingElement* AcceptAnyDocument(xmlb::xmlBContext& context) const;

    // ---- values ----
    // Character data up to the next markup, entities decoded, CDATA taken as it stands,
    // blanks kept; none when empty or after an error.
    static std::optional<std::string> ReadText(xmlb::xmlBContext& context);
    // Just behind "&": the character the entity stands for; 0 after an error.
    static char DecodeEntity(xmlb::xmlBContext& context);
    // The five special characters as entities, every other byte unchanged.
    static void WriteEscaped(xmlb::xmlBBuffer& buffer, std::string_view text);
    // A plain boolean word ("1", "TRUE", "yes", "On", ...): 1 true, 0 false.
    static int32_t ReadBooleanWord(xmlb::xmlBContext& context);
    // Three-state boolean: 1 "false", 2 "true", 0 otherwise.
    static int32_t LexBoolean(xmlb::xmlBContext& context);
    static std::string_view BooleanName(int32_t code);
    // Enumerations: the code of the word (0 when not recognised) and the word of a code
    // ("" for 0 and unknown codes); the codes are in SWRoutingValues.h.
    static int32_t LexLegTypeEnum(xmlb::xmlBContext& context);
    static int32_t LexWaypointTypeEnum(xmlb::xmlBContext& context);
    static int32_t LexCalculationStatusEnum(xmlb::xmlBContext& context);
    static int32_t LexOptimizerAccuracyEnum(xmlb::xmlBContext& context);
    static int32_t LexOptimizerGeographicSpreadEnum(xmlb::xmlBContext& context);
    static int32_t LexOptimizerPriorityEnum(xmlb::xmlBContext& context);
    static int32_t LexRequestTypeEnum(xmlb::xmlBContext& context);
    static std::string_view LegTypeEnumName(int32_t code);
    static std::string_view WaypointTypeEnumName(int32_t code);
    static std::string_view CalculationStatusEnumName(int32_t code);
    static std::string_view OptimizerAccuracyEnumName(int32_t code);
    static std::string_view OptimizerGeographicSpreadEnumName(int32_t code);
    static std::string_view OptimizerPriorityEnumName(int32_t code);
    static std::string_view RequestTypeEnumName(int32_t code);

private:
    SWRoutingFactory factory_;
};

// The global acceptor.
const SWRoutingAcceptor_& SWRoutingAcceptor();

}  // namespace korvan::routingformats::SWRouting
