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
#define KORVAN_SW_CREATE(Class) Class* Create##Class(SWRoutingAcceptor_* asking) const;
    KORVAN_SWROUTING_CLASSES(KORVAN_SW_CREATE)
#undef KORVAN_SW_CREATE
};

class SWRoutingAcceptor_ {
public:
    // The numbers of the entity errors of this binding ("&a" + other letter, other start).
    static constexpr xmlb::EntityErrorNumbers kEntityErrors{178, 179};

    const SWRoutingFactory& Factory() const { return factory_; }

    // Per class: called just after the element's start-tag text; `closeTag` names the end tag
    // for the classes that their holder names. The new element (owned by the caller), or null
    // with the error in the context.
#define KORVAN_SW_READ(Class) \
    Class* Read##Class(xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0) const;
    KORVAN_SWROUTING_CLASSES(KORVAN_SW_READ)
#undef KORVAN_SW_READ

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
