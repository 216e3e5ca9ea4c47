/*
 * Turns RTZ text into a tree of elements, starting from a document root or from a single element.
 * The Parse functions check the root tag and leave the context just behind its name; the Accept
 * functions then take a new element from the factory and let it parse itself. Child elements come
 * back through the same Accept functions, so the tree is built by recursion. Errors are recorded
 * in the shared context, and its error state decides whether an element is handed out or
 * destroyed.
 */
#include "routefiles/RtzAcceptor.h"

#include <new>

namespace korvan::routefiles::RTZ {

using xmlb::xmlBContext;

// ---- factory ----

route* RTZFactory::CreateRoute() { return new (std::nothrow) route; }
// With std::nothrow a failed allocation of the object gives null instead of std::bad_alloc, so
// whoever calls a Create function must test the result, as Accept() does. The caller owns the new
// element.
RouteInfoType* RTZFactory::CreateRouteInfoType() { return new (std::nothrow) RouteInfoType; }
ExtensionsType* RTZFactory::CreateExtensionsType() { return new (std::nothrow) ExtensionsType; }
WaypointsType* RTZFactory::CreateWaypointsType() { return new (std::nothrow) WaypointsType; }
DefaultWaypointType* RTZFactory::CreateDefaultWaypointType() { return new (std::nothrow) DefaultWaypointType; }
WaypointType* RTZFactory::CreateWaypointType() { return new (std::nothrow) WaypointType; }
LegType* RTZFactory::CreateLegType() { return new (std::nothrow) LegType; }
GM_PointType* RTZFactory::CreateGM_PointType() { return new (std::nothrow) GM_PointType; }
SchedulesType* RTZFactory::CreateSchedulesType() { return new (std::nothrow) SchedulesType; }
ScheduleType* RTZFactory::CreateScheduleType() { return new (std::nothrow) ScheduleType; }
ManualType* RTZFactory::CreateManualType() { return new (std::nothrow) ManualType; }
CalculatedType* RTZFactory::CreateCalculatedType() { return new (std::nothrow) CalculatedType; }
ScheduleElementType* RTZFactory::CreateScheduleElementType() { return new (std::nothrow) ScheduleElementType; }
RouteType* RTZFactory::CreateRouteType() { return new (std::nothrow) RouteType; }

// ---- acceptor ----

namespace {

// Creates, parses, and destroys again on error: a failed read yields no element.
template <typename T>
T* Accept(T* created, xmlBContext& context, std::string_view endTag = {})
{
    // Holds the element until the parse has succeeded, so that both early returns destroy it along
    // with the children it has taken over.
    std::unique_ptr<T> element(created);
    if (!element) return nullptr;
    element->Parse(context, endTag);
    // The result of Parse() is not used; the context decides. An error that a nested element
    // recorded therefore fails its parents too, and the whole branch is dropped up to the root.
    if (context.HasError()) return nullptr;
    return element.release();
}

// Plain ASCII ranges, independent of the locale and well defined for negative char values, which
// std::isalnum is not. The root parsers use it to see whether a tag name goes on after the part
// they matched.
bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

RTZAcceptor_::RTZAcceptor_() : factory_(std::make_unique<RTZFactory>()) {}
RTZAcceptor_::~RTZAcceptor_() = default;

// The end tag stays empty in these calls, as their elements have one spelling. The returned
// pointer is owning, and the caller must take it over.
route* RTZAcceptor_::AcceptRoute(xmlBContext& c) { return Accept(factory_->CreateRoute(), c); }
RouteInfoType* RTZAcceptor_::AcceptRouteInfoType(xmlBContext& c) { return Accept(factory_->CreateRouteInfoType(), c); }
ExtensionsType* RTZAcceptor_::AcceptExtensionsType(xmlBContext& c) { return Accept(factory_->CreateExtensionsType(), c); }
WaypointsType* RTZAcceptor_::AcceptWaypointsType(xmlBContext& c) { return Accept(factory_->CreateWaypointsType(), c); }
DefaultWaypointType* RTZAcceptor_::AcceptDefaultWaypointType(xmlBContext& c) { return Accept(factory_->CreateDefaultWaypointType(), c); }
WaypointType* RTZAcceptor_::AcceptWaypointType(xmlBContext& c) { return Accept(factory_->CreateWaypointType(), c); }
LegType* RTZAcceptor_::AcceptLegType(xmlBContext& c) { return Accept(factory_->CreateLegType(), c); }
GM_PointType* RTZAcceptor_::AcceptGM_PointType(xmlBContext& c) { return Accept(factory_->CreateGM_PointType(), c); }
SchedulesType* RTZAcceptor_::AcceptSchedulesType(xmlBContext& c) { return Accept(factory_->CreateSchedulesType(), c); }
ScheduleType* RTZAcceptor_::AcceptScheduleType(xmlBContext& c) { return Accept(factory_->CreateScheduleType(), c); }
ManualType* RTZAcceptor_::AcceptManualType(xmlBContext& c) { return Accept(factory_->CreateManualType(), c); }
CalculatedType* RTZAcceptor_::AcceptCalculatedType(xmlBContext& c) { return Accept(factory_->CreateCalculatedType(), c); }
RouteType* RTZAcceptor_::AcceptRouteType(xmlBContext& c) { return Accept(factory_->CreateRouteType(), c); }

ScheduleElementType* RTZAcceptor_::AcceptScheduleElementType(xmlBContext& c, std::string_view endTag)
{
    // The end tag must reach ScheduleElementType::Parse(), which learns from it which of the two
    // spellings was read.
    return Accept(factory_->CreateScheduleElementType(), c, endTag);
}

// The context must stand behind the tag name, with xsi:type as the first attribute.
// xsi:type="Route" gives a RouteType, xsi:type="route" a plain route, and without the attribute
// the result is a plain route as well.
route* RTZAcceptor_::AcceptRouteByType(xmlBContext& context)
{
    context.SkipSpace();
    if (!context.MatchString("xsi:type=")) return AcceptRoute(context);
    // The opening quote is kept because the closing one must be the same character: either kind is
    // accepted, but not a mix of both.
    char quote = context.Current();
    if (quote == '"' || quote == '\'') {
        context.Advance();
    } else {
        context.SetError("Quote expected");
        return nullptr;
    }
    const char first = context.Current();
    if ((first != 'R' && first != 'r')) return nullptr;
    context.Advance();
    if (!context.MatchString("oute")) return nullptr;
    if (context.Current() != quote) {
        context.SetErrorF("Char expected: %c\n", quote);
        return nullptr;
    }
    // Steps over the closing quote, so the element starts with the attributes that follow and
    // xsi:type is not among those it reads.
    context.Advance();
    return first == 'R' ? AcceptRouteType(context) : AcceptRoute(context);
}

std::unique_ptr<route> RTZAcceptor_::ParseRoute(xmlBContext& context)
{
    const int32_t begin = context.GetPos();
    context.SkipSpace();
    const int32_t rootStart = context.GetPos();
    if (!context.MatchString("<route")) {
        context.SetErrorF("String expected: %s\n", "<route");
        return nullptr;
    }
    // MatchString compares just the given characters, so "<routeInfo" would match as well. The
    // letter after the match gives the longer name away.
    if (IsLetterOrDigit(context.Current())) {
        context.SetError("White space expected after TAG");
        return nullptr;
    }
    std::unique_ptr<route> root(AcceptRoute(context));
    // Extract takes a start and a length. If reading began at 0 and "<route" stands at 40, the
    // prolog is the 40 characters from 0 to 39; with nothing in front, no prolog is set.
    if (root && begin < rootStart) root->SetProlog(context.Extract(begin, rootStart - begin));
    return root;
}

std::unique_ptr<route> RTZAcceptor_::ParseRouteType(xmlBContext& context)
{
    context.SkipSpace();
    if (!context.MatchString("<Route")) {
        context.SetErrorF("String expected: %s\n", "<Route");
        return nullptr;
    }
    if (IsLetterOrDigit(context.Current())) {
        context.SetError("White space expected after TAG");
        return nullptr;
    }
    return std::unique_ptr<route>(AcceptRouteType(context));
}

// Reads the root name in pieces, since its first letter alone selects the class: "<Route" leads to
// RouteType, "<route" to route.
std::unique_ptr<route> RTZAcceptor_::ParseAnyDocument(xmlBContext& context)
{
    const int32_t begin = context.GetPos();
    context.SkipSpace();
    const int32_t rootStart = context.GetPos();
    if (context.Current() != '<') {
        context.SetError("Other character expected (156)");
        return nullptr;
    }
    context.Advance();
    const char first = context.Current();
    if (first != 'R' && first != 'r') {
        context.SetError("Other character expected (155)");
        return nullptr;
    }
    context.Advance();
    if (!context.MatchString("oute")) {
        context.SetErrorF("String expected: %s\n", "oute");
        return nullptr;
    }
    // This form returns before the prolog step, so text in front of a "Route" root is dropped here
    // just as in ParseRouteType().
    if (first == 'R') return std::unique_ptr<route>(AcceptRouteType(context));
    std::unique_ptr<route> root(AcceptRoute(context));
    if (root && begin < rootStart) root->SetProlog(context.Extract(begin, rootStart - begin));
    return root;
}

// Reads from the first letter of the value and stops behind the name; the closing quote is left to
// the caller. For "Orthodrome" the O is consumed, "rthodrome" matches and the result is 2. With
// another first letter the context does not move.
int32_t RTZAcceptor_::ReadGeometryType(xmlBContext& context)
{
    if (context.Current() == 'L') {
        context.Advance();
        return context.MatchString("oxodrome") ? LegType::Loxodrome : LegType::NotSet;
    }
    if (context.Current() == 'O') {
        context.Advance();
        return context.MatchString("rthodrome") ? LegType::Orthodrome : LegType::NotSet;
    }
    return LegType::NotSet;
}

std::string RTZAcceptor_::GeometryTypeName(int32_t value)
{
    switch (value) {
    case LegType::Loxodrome: return "Loxodrome";
    case LegType::Orthodrome: return "Orthodrome";
    // The empty name stands for NotSet and unknown numbers. LegType::PrintAttributes() relies on
    // it to leave the attribute out.
    default: return {};
    }
}

RTZAcceptor_& RTZAcceptor()
{
    // Built on the first call, and C++ guarantees one construction even if several threads arrive
    // together. The element readers can thus use it without regard to the start-up order of source
    // files.
    static RTZAcceptor_ acceptor;
    return acceptor;
}

}  // namespace korvan::routefiles::RTZ
