/*
 * Describes the elements of a route file in constant tables and supplies the few behaviours that
 * the tables cannot express. A spec joins an element's name, attributes, children and creation
 * function, and each class passes its own spec to the Element base. A child entry holds a reader
 * that goes back through the one acceptor, which creates the child and parses it, so nesting in
 * the tables becomes recursion. Overrides cover the raw text of extensions, the prolog and root
 * tags of a route, the numeric geometry type of a leg, and the two spellings of a schedule
 * element.
 */
#include "routefiles/RtzBinding.h"

#include "routefiles/RtzAcceptor.h"

namespace korvan::routefiles::RTZ {

namespace {

using xmlb::xmlBContext;

// Child readers: through the one acceptor.
Element* ReadRouteInfo(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptRouteInfoType(c); }
// The readers share one signature so that a ChildSpec can hold them. The end tag is ignored except
// in ReadScheduleElement, whose element has two spellings.
Element* ReadExtensions(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptExtensionsType(c); }
Element* ReadWaypoints(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptWaypointsType(c); }
Element* ReadDefaultWaypoint(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptDefaultWaypointType(c); }
Element* ReadWaypoint(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptWaypointType(c); }
Element* ReadLeg(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptLegType(c); }
Element* ReadPosition(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptGM_PointType(c); }
Element* ReadSchedules(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptSchedulesType(c); }
Element* ReadSchedule(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptScheduleType(c); }
Element* ReadManual(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptManualType(c); }
Element* ReadCalculated(xmlBContext& c, std::string_view) { return RTZAcceptor().AcceptCalculatedType(c); }
Element* ReadScheduleElement(xmlBContext& c, std::string_view endTag)
{
    return RTZAcceptor().AcceptScheduleElementType(c, endTag);
}

// Elements created through a spec come from the same factory as parsed ones, so both ways give the
// same classes. The lambdas below call this when an element is needed and not while the tables are
// set up.
RTZFactory& Factory() { return *RTZAcceptor().Factory(); }

// Shared by the child tables below and last in each of them, so extensions follow the other
// children of an element.
constexpr ChildSpec kExtensionsChild{"<extensions", ChildKind::Optional, 0, ReadExtensions};

// ---- attributes, in written order ----

constexpr AttributeSpec kRouteAttributes[] = {
    {"xmlns:xsi"}, {"xmlns:xsd"}, {"version", true}, {"xmlns"},
};
// An attribute is known by its position: Attr(i) belongs to entry i here. Moving an entry
// therefore changes both the written order and the meaning of an index held elsewhere.
constexpr AttributeSpec kRouteInfoAttributes[] = {
    {"routeName", true}, {"routeAuthor"}, {"routeStatus"}, {"validityPeriodStart"},
    {"validityPeriodStop"}, {"vesselName"}, {"vesselMMSI"}, {"vesselIMO"}, {"vesselVoyage"},
    {"vesselDisplacement"}, {"vesselCargo"}, {"vesselGM"}, {"optimizationMethod"},
    {"vesselMaxRoll"}, {"vesselMaxWave"}, {"vesselMaxWind"}, {"vesselSpeedMax"},
    {"vesselServiceMin"}, {"vesselServiceMax"}, {"routeChangesHistory"},
};
constexpr AttributeSpec kDefaultWaypointAttributes[] = {{"radius"}};
constexpr AttributeSpec kWaypointAttributes[] = {{"id", true}, {"revision"}, {"name"}, {"radius"}};
// geometryType is the one entry that is not plain text. LegType keeps it as a number, so its value
// does not come from Attr(4) when the leg is printed.
constexpr AttributeSpec kLegAttributes[] = {
    {"starboardXTD"}, {"portsideXTD"}, {"safetyContour"}, {"safetyDepth"},
    {"geometryType", false, AttrKind::GeometryType}, {"speedMin"}, {"speedMax"},
    {"draughtForward"}, {"draughtAft"}, {"staticUKC"}, {"dynamicUKC"}, {"masthead"},
    {"legReport"}, {"legInfo"}, {"legNote1"}, {"legNote2"},
};
constexpr AttributeSpec kPositionAttributes[] = {{"lat", true}, {"lon", true}};
constexpr AttributeSpec kScheduleAttributes[] = {{"id", true}, {"name"}};
// absFuelSace is the name written by default, and absFuelSave is its second spelling.
// WrittenAttributeName() chooses between the two.
constexpr AttributeSpec kScheduleElementAttributes[] = {
    {"waypointId", true}, {"etd"}, {"etdWindowBefore"}, {"etdWindowAfter"}, {"eta"},
    {"etaWindowBefore"}, {"etaWindowAfter"}, {"stay"}, {"speed"}, {"speedWindow"},
    {"windSpeed"}, {"windDirection"}, {"currentSpeed"}, {"currentDirection"}, {"windLoss"},
    {"waveLoss"}, {"totalLoss"}, {"rpm"}, {"pitch"}, {"fuel"}, {"relFuelSave"},
    {"absFuelSace", false, AttrKind::Text, "absFuelSave"}, {"Note"},
};
constexpr std::string_view kAbsFuelSaveLater = "absFuelSave";
// Position of absFuelSace in the table above, counted from zero: relFuelSave is 20 and Note is 22.
// An attribute added or removed before it shifts this number, and the renaming would then hit a
// neighbour.
constexpr size_t kAbsFuelIndex = 21;

// ---- children, in content order ----

constexpr ChildSpec kRouteChildren[] = {
    {"<routeInfo", ChildKind::Required, 1, ReadRouteInfo},
    {"<waypoints", ChildKind::Required, 1, ReadWaypoints},
    {"<schedules", ChildKind::Optional, 0, ReadSchedules},
    kExtensionsChild,
};
// For elements whose only possible child is extensions: routeInfo, leg and the schedule element.
constexpr ChildSpec kOnlyExtensions[] = {kExtensionsChild};
// A waypoints element needs at least one waypoint, while the default waypoint in front of the list
// may be absent.
constexpr ChildSpec kWaypointsChildren[] = {
    {"<defaultWaypoint", ChildKind::Optional, 0, ReadDefaultWaypoint},
    {"<waypoint", ChildKind::Repeated, 1, ReadWaypoint},
    kExtensionsChild,
};
constexpr ChildSpec kDefaultWaypointChildren[] = {
    {"<leg", ChildKind::Optional, 0, ReadLeg},
    kExtensionsChild,
};
constexpr ChildSpec kWaypointChildren[] = {
    {"<position", ChildKind::Required, 1, ReadPosition},
    {"<leg", ChildKind::Optional, 0, ReadLeg},
    kExtensionsChild,
};
constexpr ChildSpec kSchedulesChildren[] = {
    {"<schedule", ChildKind::Repeated, 0, ReadSchedule},
    kExtensionsChild,
};
constexpr ChildSpec kScheduleChildren[] = {
    {"<manual", ChildKind::Optional, 0, ReadManual},
    {"<calculated", ChildKind::Optional, 0, ReadCalculated},
    kExtensionsChild,
};
// The last field gives the second start tag that is accepted for the same child. Both spellings
// use one reader, which tells them apart by the end tag it is given.
constexpr ChildSpec kManualChildren[] = {
    {"<sheduleElement", ChildKind::Repeated, 1, ReadScheduleElement, "<scheduleElement"},
    kExtensionsChild,
};
// Differs from the manual table in the count: 0 allows a calculated part without schedule
// elements, whereas manual needs one.
constexpr ChildSpec kCalculatedChildren[] = {
    {"<sheduleElement", ChildKind::Repeated, 0, ReadScheduleElement, "<scheduleElement"},
    kExtensionsChild,
};

// ---- classes ----

const ElementSpec kRouteSpec{"route", "route", kRoute, Layout::Root, false, kRouteAttributes,
                             kRouteChildren, []() -> Element* { return Factory().CreateRoute(); }};
// Uses the same attribute and child tables as kRouteSpec, so a change to those tables reaches both
// root forms. The name, the class number and the creation function are what differ.
const ElementSpec kRouteTypeSpec{"Route", "RouteType", kRouteType, Layout::Root, false,
                                 kRouteAttributes, kRouteChildren,
                                 []() -> Element* { return Factory().CreateRouteType(); }};
const ElementSpec kRouteInfoSpec{"routeInfo", "RouteInfoType", kRouteInfoType, Layout::Full, true,
                                 kRouteInfoAttributes, kOnlyExtensions,
                                 []() -> Element* { return Factory().CreateRouteInfoType(); }};
// Both tables are empty because the content is not parsed into elements:
// ExtensionsType::ParseContent() keeps it as raw text.
const ElementSpec kExtensionsSpec{"extensions", "ExtensionsType", kExtensionsType,
                                  Layout::Extensions, true, {}, {},
                                  []() -> Element* { return Factory().CreateExtensionsType(); }};
// The flag after the layout is false for the elements whose child table holds an entry with count
// 1 (both roots, waypoints, waypoint and manual) and true for the others. A change to such a count
// therefore concerns this flag too.
const ElementSpec kWaypointsSpec{"waypoints", "WaypointsType", kWaypointsType, Layout::Plain, false,
                                 {}, kWaypointsChildren,
                                 []() -> Element* { return Factory().CreateWaypointsType(); }};
const ElementSpec kDefaultWaypointSpec{"defaultWaypoint", "DefaultWaypointType", kDefaultWaypointType,
                                       Layout::Full, true, kDefaultWaypointAttributes,
                                       kDefaultWaypointChildren,
                                       []() -> Element* { return Factory().CreateDefaultWaypointType(); }};
const ElementSpec kWaypointSpec{"waypoint", "WaypointType", kWaypointType, Layout::Full, false,
                                kWaypointAttributes, kWaypointChildren,
                                []() -> Element* { return Factory().CreateWaypointType(); }};
const ElementSpec kLegSpec{"leg", "LegType", kLegType, Layout::Empty, true, kLegAttributes,
                           kOnlyExtensions, []() -> Element* { return Factory().CreateLegType(); }};
// A position has no child table, so unlike a leg it does not take extensions either.
const ElementSpec kPositionSpec{"position", "GM_PointType", kGM_PointType, Layout::Empty, true,
                                kPositionAttributes, {},
                                []() -> Element* { return Factory().CreateGM_PointType(); }};
const ElementSpec kSchedulesSpec{"schedules", "SchedulesType", kSchedulesType, Layout::Plain, true,
                                 {}, kSchedulesChildren,
                                 []() -> Element* { return Factory().CreateSchedulesType(); }};
const ElementSpec kScheduleSpec{"schedule", "ScheduleType", kScheduleType, Layout::Full, true,
                                kScheduleAttributes, kScheduleChildren,
                                []() -> Element* { return Factory().CreateScheduleType(); }};
const ElementSpec kManualSpec{"manual", "ManualType", kManualType, Layout::Plain, false, {},
                              kManualChildren, []() -> Element* { return Factory().CreateManualType(); }};
const ElementSpec kCalculatedSpec{"calculated", "CalculatedType", kCalculatedType, Layout::Plain, true,
                                  {}, kCalculatedChildren,
                                  []() -> Element* { return Factory().CreateCalculatedType(); }};
// Carries the default spelling. An element read as "scheduleElement" gets its written names from
// the two overrides at the end.
const ElementSpec kScheduleElementSpec{"sheduleElement", "ScheduleElementType", kScheduleElementType,
                                       Layout::Full, true, kScheduleElementAttributes, kOnlyExtensions,
                                       []() -> Element* { return Factory().CreateScheduleElementType(); }};

}  // namespace

// ---- ExtensionsType ----

ExtensionsType::ExtensionsType() : Element(kExtensionsSpec) {}

// Finds the end by plain text search. With "<a/></extensions>" starting at 100, the '<' at 100
// does not match and is stepped over, the one at 104 does, and Extract(100, 4) keeps "<a/>".
void ExtensionsType::ParseContent(xmlBContext& context)
{
    // Everything up to the next "</extensions>", whatever it holds.
    if (context.SkipSpace()) return;
    // Taken after the white space, so leading blanks do not become part of the kept text.
    const int32_t start = context.GetPos();
    for (;;) {
        context.SkipTo('<');
        // Ends the loop when no further '<' can be found; text_ then stays unset.
        if (context.HasError()) return;
        const int32_t here = context.GetPos();
        if (context.MatchString("</extensions>")) {
            // Goes back in front of the end tag, because this function reads the content alone and
            // the tag still has to be read after it.
            context.SetPos(here);
            break;
        }
        // Without this step SkipTo would stop at the same '<' again and the loop would not end.
        context.Advance();
    }
    const int32_t end = context.GetPos();
    // An empty element leaves text_ unset, and PrintContent() then writes nothing.
    if (end > start) text_ = context.Extract(start, end - start);
}

void ExtensionsType::PrintContent(xmlb::xmlBBuffer& buffer) const
{
    // Written back unchanged and without escaping, since the text is markup already.
    if (text_) buffer.PutString(*text_);
}

void ExtensionsType::CopyExtraTo(Element& target) const
{
    // The cast is unchecked, so the target must be an ExtensionsType. The same rule holds for the
    // other CopyExtraTo() overrides with their own classes; they copy what is kept outside the
    // attribute and child tables.
    static_cast<ExtensionsType&>(target).text_ = text_;
}

// ---- route, RouteType ----

route::route() : Element(kRouteSpec) {}
// Lets RouteType bring its own spec while it shares Print() and the prolog with route.
route::route(const ElementSpec& spec) : Element(spec) {}
RouteType::RouteType() : route(kRouteTypeSpec) {}

// Writes the prolog, start tag, attributes, content and end tag in that order. A given tag
// includes '<' but no '>', because the attributes still follow; a given end tag is complete, such
// as "</route>".
void route::Print(xmlb::xmlBBuffer& buffer, std::string_view tag, std::string_view endTag,
                  int withType) const
{
    if (WritesProlog() && prolog_) buffer.PutString(*prolog_);
    // Named strings, because the views chosen below point into them until the end tag has been
    // written.
    const std::string defaultTag = "<" + std::string(Spec().name);
    const std::string defaultEnd = "</" + std::string(Spec().name) + ">";
    // The tag text is used only together with an end-tag text.
    const bool renamed = !endTag.empty();
    // An end tag without a tag text keeps the default start, so a caller that renames the root has
    // to pass both to get a matching pair.
    buffer.PutString(renamed && !tag.empty() ? tag : std::string_view(defaultTag));
    // Placed directly behind the tag name, where AcceptRouteByType() looks for it. The value is
    // the spec name, "route" or "Route", which are the two values that function tells apart.
    if (withType) {
        buffer.PutString(" xsi:type=\"");
        buffer.PutString(Spec().name);
        buffer.PutChar('"');
    }
    buffer.NewLine();
    PrintAttributes(buffer);
    buffer.PutChar('>');
    buffer.NewLine();
    PrintContent(buffer);
    // No line break follows the end tag; a caller that wants one has to add it.
    buffer.PutString(renamed ? endTag : std::string_view(defaultEnd));
}

void route::CopyExtraTo(Element& target) const
{
    static_cast<route&>(target).prolog_ = prolog_;
}

// ---- the others ----

RouteInfoType::RouteInfoType() : Element(kRouteInfoSpec) {}
WaypointsType::WaypointsType() : Element(kWaypointsSpec) {}
DefaultWaypointType::DefaultWaypointType() : Element(kDefaultWaypointSpec) {}
WaypointType::WaypointType() : Element(kWaypointSpec) {}
GM_PointType::GM_PointType() : Element(kPositionSpec) {}
SchedulesType::SchedulesType() : Element(kSchedulesSpec) {}
ScheduleType::ScheduleType() : Element(kScheduleSpec) {}
ManualType::ManualType() : Element(kManualSpec) {}
CalculatedType::CalculatedType() : Element(kCalculatedSpec) {}

LegType::LegType() : Element(kLegSpec) {}

// The index can be ignored because geometryType is the one enum entry in the leg table. A second
// one would have to be told apart here.
void LegType::SetEnumAttribute(size_t, int32_t value) { geometryType = value; }

void LegType::CopyExtraTo(Element& target) const
{
    // The number lives outside the attribute texts, so a copy without this line would lose the
    // geometry type.
    static_cast<LegType&>(target).geometryType = geometryType;
}

// Walks the table so that geometryType keeps its written place between safetyDepth and speedMin. A
// value of 2 is written as Orthodrome; NotSet has an empty name and gives no line, just as an
// absent text attribute does.
void LegType::PrintAttributes(xmlb::xmlBBuffer& buffer) const
{
    for (size_t i = 0; i < Spec().attributes.size(); ++i) {
        if (Spec().attributes[i].kind == AttrKind::GeometryType) {
            const std::string name = RTZAcceptor_::GeometryTypeName(geometryType);
            if (!name.empty()) PrintAttributeLine(buffer, Spec().attributes[i].name, name);
        } else if (Attr(i)) {
            PrintAttributeLine(buffer, Spec().attributes[i].name, *Attr(i));
        }
    }
}

ScheduleElementType::ScheduleElementType() : Element(kScheduleElementSpec) {}

int ScheduleElementType::Parse(xmlBContext& context, std::string_view endTag)
{
    // Set anew on each parse. An empty end tag or "</sheduleElement>" selects the default
    // spelling.
    laterSpelling = endTag == "</scheduleElement>";
    return Element::Parse(context, endTag);
}

void ScheduleElementType::CopyExtraTo(Element& target) const
{
    // Without this a copy of an element read in the second spelling would be written in the
    // default one.
    static_cast<ScheduleElementType&>(target).laterSpelling = laterSpelling;
}

// Gives the element name without brackets, matching the spelling of the tag that was read.
std::string_view ScheduleElementType::WrittenName() const
{
    return laterSpelling ? std::string_view("scheduleElement") : Spec().name;
}

// The attribute follows the tag and not its own spelling in the input: under "scheduleElement",
// index 21 is written as absFuelSave even if it was read as absFuelSace. The other 22 names do not
// depend on the flag.
std::string_view ScheduleElementType::WrittenAttributeName(size_t i) const
{
    return laterSpelling && i == kAbsFuelIndex ? kAbsFuelSaveLater : Spec().attributes[i].name;
}

}  // namespace korvan::routefiles::RTZ
