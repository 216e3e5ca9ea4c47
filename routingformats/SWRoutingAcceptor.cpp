/*
 * Builds SWRouting objects from XML text by walking an xmlBContext forward, with ReadElement doing
 * the work from each class's kDescription. Class lists expanded through macros supply the
 * factory's Create methods and the acceptor's typed Read methods. A caller that knows the root it
 * expects uses the matching Accept method, while AcceptAnyDocument picks the description from the
 * letters of the root's name. Both ways skip leading space first and give nullptr when no root can
 * be read. Text before the root is kept only for a Request.
 */
#include "routingformats/SWRoutingAcceptor.h"

#include <memory>

#include "routingformats/SWRoutingRequest.h"
#include "routingformats/SWRoutingResponse.h"
#include "routingformats/SWRoutingValues.h"

namespace korvan::routingformats::SWRouting {

using xmlb::xmlBContext;

// The acceptor argument is ignored; each object comes from plain new, so whoever receives the raw
// pointer has to see to its release.
#define KORVAN_SW_CREATE(Class) \
    Class* SWRoutingFactory::Create##Class(SWRoutingAcceptor_*) const { return new Class; }
KORVAN_SWROUTING_CLASSES(KORVAN_SW_CREATE)
#undef KORVAN_SW_CREATE

#define KORVAN_SW_READ(Class)                                                                       \
    Class* SWRoutingAcceptor_::Read##Class(xmlBContext& context, std::string_view closeTag, int) const \
    {                                                                                               \
        return static_cast<Class*>(ReadElement(Class::kDescription, context, closeTag));            \
    }
KORVAN_SWROUTING_CLASSES(KORVAN_SW_READ)
#undef KORVAN_SW_READ

const SWRoutingAcceptor_& SWRoutingAcceptor()
{
    // Built on the first call and shared by all later ones; the language makes that first
    // construction happen once even with several threads.
    static const SWRoutingAcceptor_ acceptor;
    return acceptor;
}

namespace {

// The document's root element of class C: the text before it skipped, its start-tag text
// required. `prolog` receives the text skipped before the root.
template <class C>
C* AcceptRoot(xmlBContext& context, std::optional<std::string>* prolog = nullptr)
{
    // Both positions are noted before ReadElement moves the context on, because the prolog is cut
    // out afterwards from the span between them.
    const int32_t documentStart = context.GetPos();
    if (context.SkipSpace()) return nullptr;
    const int32_t rootStart = context.GetPos();
    if (!context.MatchRequiredTag(C::kDescription.open)) return nullptr;
    // The cast is unchecked, so it relies on ReadElement creating the very class that
    // C::kDescription describes.
    C* root = static_cast<C*>(ReadElement(C::kDescription, context, {}));
    // A root at the very start leaves the optional empty rather than holding an empty string. With
    // the start at 0 and the root at 39, the prolog is the 39 characters before the root.
    if (root && prolog && rootStart > documentStart) *prolog = context.Extract(documentStart, rootStart - documentStart);
    return root;
}

// The rest of a root name; "String expected" when it does not follow.
bool NameRest(xmlBContext& context, std::string_view rest)
{
    if (context.MatchString(rest)) return true;
    // The string_view need not end in a null character, which %s requires, hence the copy; the
    // temporary lives until the call returns.
    context.SetErrorF("String expected: %s\n", std::string(rest).c_str());
    return false;
}

}  // namespace

Ticket* SWRoutingAcceptor_::AcceptTicket(xmlBContext& context) const { return AcceptRoot<Ticket>(context); }

Request* SWRoutingAcceptor_::AcceptRequest(xmlBContext& context) const
{
    std::optional<std::string> prolog;
    Request* request = AcceptRoot<Request>(context, &prolog);
    // SetProlog is called only when there was text before the root, so a Request without any is
    // left as it was created.
    if (request && prolog) request->SetProlog(std::move(prolog));
    return request;
}

Response* SWRoutingAcceptor_::AcceptResponse(xmlBContext& context) const { return AcceptRoot<Response>(context); }

#define KORVAN_SW_ACCEPT(Class) \
    Class* SWRoutingAcceptor_::Accept##Class(xmlBContext& context) const { return AcceptRoot<Class>(context); }
KORVAN_SW_ACCEPT(LegTypeEnum)
KORVAN_SW_ACCEPT(WaypointTypeEnum)
KORVAN_SW_ACCEPT(CalculationStatusEnum)
KORVAN_SW_ACCEPT(OptimizerAccuracyEnum)
KORVAN_SW_ACCEPT(OptimizerGeographicSpreadEnum)
KORVAN_SW_ACCEPT(OptimizerPriorityEnum)
KORVAN_SW_ACCEPT(RequestTypeEnum)
#undef KORVAN_SW_ACCEPT

SWRoutingElement* SWRoutingAcceptor_::AcceptAnyDocument(xmlBContext& context) const
{
    const int32_t documentStart = context.GetPos();
    if (context.SkipSpace()) return nullptr;
    const int32_t rootStart = context.GetPos();
    if (context.Current() != '<') {
        context.SetError("Other character expected (197)");
        return nullptr;
    }
    // The '<' and the first letter are both passed before the switch, so every case compares from
    // the second letter: for "<Ticket", first is 'T' and "icket" remains.
    context.Advance();
    const char first = context.Current();
    context.Advance();
    const ElementDescription* root = nullptr;
    bool request = false;
    switch (first) {
    case 'C':
        if (NameRest(context, "alculationStatusEnum")) root = &CalculationStatusEnum::kDescription;
        break;
    case 'L':
        if (NameRest(context, "egTypeEnum")) root = &LegTypeEnum::kDescription;
        break;
    // Three names share "Optimizer", so the letter after it decides and is consumed before the
    // remainder is compared: 'G' leaves "eographicSpreadEnum".
    case 'O': {
        if (!NameRest(context, "ptimizer")) break;
        const char next = context.Current();
        context.Advance();
        if (next == 'A') {
            if (NameRest(context, "ccuracyEnum")) root = &OptimizerAccuracyEnum::kDescription;
        } else if (next == 'G') {
            if (NameRest(context, "eographicSpreadEnum")) root = &OptimizerGeographicSpreadEnum::kDescription;
        } else if (next == 'P') {
            if (NameRest(context, "riorityEnum")) root = &OptimizerPriorityEnum::kDescription;
        } else {
            context.SetError("Other character expected (193)");
        }
        break;
    }
    case 'R': {
        if (context.Current() != 'e') {
            context.SetErrorF("Char expected: %c\n", 'e');
            break;
        }
        context.Advance();
        const char next = context.Current();
        context.Advance();
        if (next == 'q') {
            if (!NameRest(context, "uest")) break;
            // MatchString is used here instead of NameRest because a missing "TypeEnum" is no
            // error: the root is then a plain Request.
            if (context.MatchString("TypeEnum")) {
                root = &RequestTypeEnum::kDescription;
            } else {
                root = &Request::kDescription;
                request = true;
            }
        } else if (next == 's') {
            if (NameRest(context, "ponse")) root = &Response::kDescription;
        } else {
            context.SetError("Other character expected (188)");
        }
        break;
    }
    case 'T':
        if (NameRest(context, "icket")) root = &Ticket::kDescription;
        break;
    case 'W':
        if (NameRest(context, "aypointTypeEnum")) root = &WaypointTypeEnum::kDescription;
        break;
    default: context.SetError("Other character expected (196)"); break;
    }
    // A name that fails to match leaves root null, so nothing is created for it; the error set on
    // the way stays in the context for the caller.
    if (!root || context.HasError()) return nullptr;
    SWRoutingElement* element = ReadElement(*root, context, {});
    // The request flag is what makes the downcast valid, since element is known here only by its
    // base type.
    if (element && request && rootStart > documentStart) {
        static_cast<Request*>(element)->SetProlog(context.Extract(documentStart, rootStart - documentStart));
    }
    return element;
}

}  // namespace korvan::routingformats::SWRouting
