/*
 * Creates and reads the elements of the weather documents. A root parser finds the start tag and
 * calls the Accept operation of its class; that gets an empty element from the factory and lets
 * the element parse itself, and the child rows of the element descriptions lead back to further
 * Accept operations. All of them work on one context, which carries both the reading position and
 * the error state. Ownership travels as a raw pointer out of Accept and is taken up by a
 * unique_ptr in the root parsers.
 */
#include "xmlbinding/weather/WeatherxmlAcceptor.h"

#include <new>

#include "xmlbinding/weather/WeatherConfiguration.h"
#include "xmlbinding/weather/WeatherDataCenterRequest.h"
#include "xmlbinding/weather/WeatherDcamRequest.h"
#include "xmlbinding/weather/WeatherFileInfo.h"
#include "xmlbinding/weather/WeatherSubscription.h"
#include "xmlbinding/weather/WeatherSubscriptionRequest.h"

namespace korvan::xmlb::weather {

// ---- factory ----

// clang-format off
Weather_Sub_Coverage* WeatherxmlFactory::CreateWeather_Sub_Coverage(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Coverage; }
// The nothrow form of new gives null when the element's memory cannot be had, and the Accept
// template tests for that. The asking acceptor is left unnamed because these versions do not use
// it; an overriding factory receives it all the same.
Weather_Sub_Object* WeatherxmlFactory::CreateWeather_Sub_Object(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Object; }
Weather_Sub_Period* WeatherxmlFactory::CreateWeather_Sub_Period(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Period; }
Weather_Sub_TimeStep* WeatherxmlFactory::CreateWeather_Sub_TimeStep(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_TimeStep; }
Weather_Sub_Product* WeatherxmlFactory::CreateWeather_Sub_Product(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Product; }
Weather_Sub* WeatherxmlFactory::CreateWeather_Sub(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub; }
Weather_Sub_Main* WeatherxmlFactory::CreateWeather_Sub_Main(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Main; }
Weather_File_Info* WeatherxmlFactory::CreateWeather_File_Info(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_File_Info; }
Weather_Req_Coverage* WeatherxmlFactory::CreateWeather_Req_Coverage(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Coverage; }
Weather_Req_Object* WeatherxmlFactory::CreateWeather_Req_Object(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Object; }
Weather_Req_SentProduct* WeatherxmlFactory::CreateWeather_Req_SentProduct(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_SentProduct; }
Weather_Req_SentRequest* WeatherxmlFactory::CreateWeather_Req_SentRequest(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_SentRequest; }
Weather_Req_Main* WeatherxmlFactory::CreateWeather_Req_Main(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Main; }
Weather_Req_Product* WeatherxmlFactory::CreateWeather_Req_Product(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Product; }
Weather_Req_SentRequest_New* WeatherxmlFactory::CreateWeather_Req_SentRequest_New(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_SentRequest_New; }
Weather_Req_Admin* WeatherxmlFactory::CreateWeather_Req_Admin(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Admin; }
Weather_Req_Main_New* WeatherxmlFactory::CreateWeather_Req_Main_New(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Req_Main_New; }
Weather_Sub_Req_Main* WeatherxmlFactory::CreateWeather_Sub_Req_Main(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Sub_Req_Main; }
Weather_Cfg_Group* WeatherxmlFactory::CreateWeather_Cfg_Group(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Cfg_Group; }
Weather_Cfg_Item* WeatherxmlFactory::CreateWeather_Cfg_Item(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Cfg_Item; }
Weather_Cfg_Field* WeatherxmlFactory::CreateWeather_Cfg_Field(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Cfg_Field; }
Weather_Cfg_Main* WeatherxmlFactory::CreateWeather_Cfg_Main(WeatherxmlAcceptor_*) { return new (std::nothrow) Weather_Cfg_Main; }
// clang-format on

// ---- acceptor ----

namespace {

// Creates, parses, and destroys again on error: a failed read yields no element.
template <typename T>
T* Accept(T* created, xmlBContext& context, std::string_view endTag, int spare)
{
    // Ownership is taken before anything else happens, so every early return below, and an
    // exception out of Parse, destroys the element.
    std::unique_ptr<T> element(created);
    // The factory call has already run as an argument of this function, so a failed allocation
    // shows up here as null, before the context has been touched.
    if (!element) return nullptr;
    element->Parse(context, endTag, spare);
    // Parse gives its result through the context and not by a return value, so this test must
    // follow it directly. Nested elements share the same context: an error inside an Object also
    // makes the enclosing Product and the root come back as none.
    if (context.HasError()) return nullptr;
    // From here the caller owns the element; without the release it would be deleted on return and
    // the caller would hold a dangling pointer.
    return element.release();
}

// Gives the root the text between the prolog start and the root start.
void StoreProlog(xmlBContext& context, int32_t prologStart, int32_t rootStart, WeatherRootElement* root)
{
    // The second argument of Extract is a length: with the prolog at 0 and the root at 40 it takes
    // the 40 characters 0 to 39. When both positions are equal the document starts directly with
    // its root, and SetProlog is not called. A null root, left by a failed parse, is passed over.
    if (root && prologStart < rootStart) root->SetProlog(context.Extract(prologStart, rootStart - prologStart));
}

}  // namespace

// make_unique throws when it fails, so a constructed acceptor has a factory and the Accept
// operations use factory_ without a test.
WeatherxmlAcceptor_::WeatherxmlAcceptor_() : factory_(std::make_unique<WeatherxmlFactory>()) {}
WeatherxmlAcceptor_::~WeatherxmlAcceptor_() = default;

// clang-format off
Weather_Sub_Coverage* WeatherxmlAcceptor_::AcceptWeather_Sub_Coverage(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Coverage(this), c, e, s); }
// Each Accept operation only picks the create operation of its class and leaves the work to the
// template. Both calls are virtual, so a derived factory can supply a subclass of an element and a
// derived acceptor can replace the reading of one class.
Weather_Sub_Object* WeatherxmlAcceptor_::AcceptWeather_Sub_Object(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Object(this), c, e, s); }
Weather_Sub_Period* WeatherxmlAcceptor_::AcceptWeather_Sub_Period(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Period(this), c, e, s); }
Weather_Sub_TimeStep* WeatherxmlAcceptor_::AcceptWeather_Sub_TimeStep(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_TimeStep(this), c, e, s); }
Weather_Sub_Product* WeatherxmlAcceptor_::AcceptWeather_Sub_Product(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Product(this), c, e, s); }
Weather_Sub* WeatherxmlAcceptor_::AcceptWeather_Sub(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub(this), c, e, s); }
Weather_Sub_Main* WeatherxmlAcceptor_::AcceptWeather_Sub_Main(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Main(this), c, e, s); }
Weather_File_Info* WeatherxmlAcceptor_::AcceptWeather_File_Info(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_File_Info(this), c, e, s); }
Weather_Req_Coverage* WeatherxmlAcceptor_::AcceptWeather_Req_Coverage(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Coverage(this), c, e, s); }
Weather_Req_Object* WeatherxmlAcceptor_::AcceptWeather_Req_Object(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Object(this), c, e, s); }
Weather_Req_SentProduct* WeatherxmlAcceptor_::AcceptWeather_Req_SentProduct(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_SentProduct(this), c, e, s); }
Weather_Req_SentRequest* WeatherxmlAcceptor_::AcceptWeather_Req_SentRequest(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_SentRequest(this), c, e, s); }
Weather_Req_Main* WeatherxmlAcceptor_::AcceptWeather_Req_Main(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Main(this), c, e, s); }
Weather_Req_Product* WeatherxmlAcceptor_::AcceptWeather_Req_Product(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Product(this), c, e, s); }
Weather_Req_SentRequest_New* WeatherxmlAcceptor_::AcceptWeather_Req_SentRequest_New(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_SentRequest_New(this), c, e, s); }
Weather_Req_Admin* WeatherxmlAcceptor_::AcceptWeather_Req_Admin(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Admin(this), c, e, s); }
Weather_Req_Main_New* WeatherxmlAcceptor_::AcceptWeather_Req_Main_New(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Req_Main_New(this), c, e, s); }
Weather_Sub_Req_Main* WeatherxmlAcceptor_::AcceptWeather_Sub_Req_Main(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Sub_Req_Main(this), c, e, s); }
Weather_Cfg_Group* WeatherxmlAcceptor_::AcceptWeather_Cfg_Group(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Cfg_Group(this), c, e, s); }
Weather_Cfg_Item* WeatherxmlAcceptor_::AcceptWeather_Cfg_Item(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Cfg_Item(this), c, e, s); }
Weather_Cfg_Field* WeatherxmlAcceptor_::AcceptWeather_Cfg_Field(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Cfg_Field(this), c, e, s); }
Weather_Cfg_Main* WeatherxmlAcceptor_::AcceptWeather_Cfg_Main(xmlBContext& c, std::string_view e, int s) { return Accept(factory_->CreateWeather_Cfg_Main(this), c, e, s); }
// clang-format on

template <class Root>
std::unique_ptr<Root> WeatherxmlAcceptor_::ParseRoot(xmlBContext& context, std::string_view startTag,
                                                     Root* (WeatherxmlAcceptor_::*accept)(xmlBContext&, std::string_view, int))
{
    // The position is saved before any skipping, because the text passed over on the way to the
    // root is what later becomes the prolog.
    const int32_t prologStart = context.GetPos();
    // A true result means there is no root to go on with, and the document counts as none.
    if (context.SkipSpace()) return nullptr;
    const int32_t rootStart = context.GetPos();
    // On a match the context stands just behind the tag name, which is where the Accept operations
    // expect it.
    if (!context.MatchRequiredTag(startTag)) return nullptr;
    // A call through a member pointer cannot use default arguments, so the empty end tag and the 0
    // are written out. The call still goes through the virtual table and reaches an override.
    std::unique_ptr<Root> root((this->*accept)(context, {}, 0));
    // The parse has moved the context on by now, so the prolog is cut out by the two saved
    // positions and not by the current one.
    StoreProlog(context, prologStart, rootStart, root.get());
    return root;
}

// The six root parsers differ only in start tag and Accept operation. The tag text includes the
// opening bracket, because ParseRoot stops in front of it.
std::unique_ptr<Weather_Sub_Main> WeatherxmlAcceptor_::ParseSavedWeatherDownloadSubscription(xmlBContext& context)
{
    return ParseRoot(context, "<Saved_Weather_Download_Subscription", &WeatherxmlAcceptor_::AcceptWeather_Sub_Main);
}

std::unique_ptr<Weather_File_Info> WeatherxmlAcceptor_::ParseWeatherFileInfo(xmlBContext& context)
{
    return ParseRoot(context, "<Weather_File_Info", &WeatherxmlAcceptor_::AcceptWeather_File_Info);
}

// The request roots are easily confused: DCAM_Requests gives Weather_Req_Main, while
// DataCenter_Requests gives Weather_Req_Main_New.
std::unique_ptr<Weather_Req_Main> WeatherxmlAcceptor_::ParseDcamRequests(xmlBContext& context)
{
    return ParseRoot(context, "<DCAM_Requests", &WeatherxmlAcceptor_::AcceptWeather_Req_Main);
}

std::unique_ptr<Weather_Req_Main_New> WeatherxmlAcceptor_::ParseDataCenterRequests(xmlBContext& context)
{
    return ParseRoot(context, "<DataCenter_Requests", &WeatherxmlAcceptor_::AcceptWeather_Req_Main_New);
}

// This root is the request state, Weather_Sub_Req_Main. The list of offered products has the root
// Saved_Weather_Download_Subscription and its own parser.
std::unique_ptr<Weather_Sub_Req_Main> WeatherxmlAcceptor_::ParseSubscription(xmlBContext& context)
{
    return ParseRoot(context, "<Subscription", &WeatherxmlAcceptor_::AcceptWeather_Sub_Req_Main);
}

std::unique_ptr<Weather_Cfg_Main> WeatherxmlAcceptor_::ParseSavedConfiguration(xmlBContext& context)
{
    return ParseRoot(context, "<Saved_Configuration", &WeatherxmlAcceptor_::AcceptWeather_Cfg_Main);
}

// Finds the document kind by walking the root name character by character, branching where the six
// names part, and then calls the matching Accept operation. For DataCenter_Requests it takes D,
// then a, then matches the remaining taCenter_Requests. A failed branch records an error and
// leaves root null.
std::unique_ptr<WeatherRootElement> WeatherxmlAcceptor_::ParseAnyDocument(xmlBContext& context)
{
    const int32_t prologStart = context.GetPos();
    if (context.SkipSpace()) return nullptr;
    const int32_t rootStart = context.GetPos();
    // Consumes one character of the name.
    auto take = [&context] {
        // The character is read before the context advances; afterwards Current would already give
        // the next one.
        const char c = context.Current();
        context.Advance();
        context.CheckMore();
        return c;
    };
    // The rest of a name, else "String expected".
    auto rest = [&context](const char* text) {
        // The text is only what follows the characters already taken, so the error message too
        // names the remainder and not the whole root name.
        if (context.MatchString(text)) return true;
        context.SetErrorF("String expected: %s\n", text);
        return false;
    };
    // The bracket is looked at before it is taken, so on this error the context still stands at
    // the offending character.
    if (context.Current() != '<') {
        context.SetError("Other character expected (162)");
        return nullptr;
    }
    take();
    WeatherRootElement* root = nullptr;
    // The switch itself consumes the first letter of the name, which is why no text matched below
    // repeats it.
    switch (take()) {
    case 'D': {
        const char second = take();
        if (second == 'C') {
            if (rest("AM_Requests")) root = AcceptWeather_Req_Main(context);
        } else if (second == 'a') {
            if (rest("taCenter_Requests")) root = AcceptWeather_Req_Main_New(context);
        } else {
            context.SetError("Other character expected (160)");
        }
        break;
    }
    case 'S': {
        const char second = take();
        if (second == 'a') {
            // The break leaves the switch with root still null; rest has already recorded the
            // error. Only after the shared part Saved_ do C and W separate the configuration from
            // the download subscription.
            if (!rest("ved_")) break;
            const char third = take();
            if (third == 'C') {
                if (rest("onfiguration")) root = AcceptWeather_Cfg_Main(context);
            } else if (third == 'W') {
                if (rest("eather_Download_Subscription")) root = AcceptWeather_Sub_Main(context);
            } else {
                context.SetError("Other character expected (155)");
            }
        } else if (second == 'u') {
            if (rest("bscription")) root = AcceptWeather_Sub_Req_Main(context);
        } else {
            context.SetError("Other character expected (156)");
        }
        break;
    }
    case 'W':
        // Only one root begins with W, so no second character is needed to decide.
        if (rest("eather_File_Info")) root = AcceptWeather_File_Info(context);
        break;
    default: context.SetError("Other character expected (161)"); break;
    }
    // The raw pointer from whichever branch ran is taken over as the common base class. After a
    // failed branch it is null, StoreProlog does nothing, and the caller gets none.
    std::unique_ptr<WeatherRootElement> owned(root);
    StoreProlog(context, prologStart, rootStart, owned.get());
    return owned;
}

WeatherxmlAcceptor_& WeatherxmlAcceptor()
{
    // Built on the first call, under the language's guarantee that concurrent first calls
    // construct it once, and kept until the program ends. Callers get a reference and must not
    // delete it. The function differs from the class name only by the missing trailing underscore.
    static WeatherxmlAcceptor_ acceptor;
    return acceptor;
}

}  // namespace korvan::xmlb::weather
