/*
 * Turns tide documents in XML into trees of element objects, and supplies the text, entity and
 * event type rules those elements read and write with. A root parser matches the document's start
 * tag, then hands the context to an accept operation; that one has the factory create the empty
 * object, lets the object parse itself and drops it if the context holds an error. Position and
 * error state travel in the xmlBContext. The three named root parsers go through the program's
 * shared acceptor, while the dispatching one calls the accept operations on its own object.
 */
#include "tides/xml/TotalTideXMLAcceptor.h"

#include <new>

#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::tides::TotalTideXML {

namespace {

// This binding's numbers for unknown entities.
constexpr xmlb::EntityErrorNumbers kEntityCodes{.afterA = 147, .other = 148};

// Creates, parses, and destroys again on error: a failed read yields no element.
template <typename T>
T* Accept(T* created, xmlBContext& context)
{
    // Ownership is taken before the parse starts, so an error return or an exception on the way
    // destroys the object.
    std::unique_ptr<T> element(created);
    // Null means the factory could not allocate; the context stays where it stood.
    if (!element) return nullptr;
    element->Parse(context);
    // The test is on the context, not on what Parse returns, so an error recorded before this call
    // counts too. ParseAnyDocument relies on that: after a wrong root name it still ends up here
    // and gets none back.
    if (context.HasError()) return nullptr;
    return element.release();
}

// The root's start tag, then the root: none when the tag is not there or runs on into a longer
// name.
template <typename Root>
std::unique_ptr<Root> ParseRoot(xmlBContext& context, std::string_view startTag, Root* (*accept)(xmlBContext&))
{
    // White space has to go first, because the tag is matched at the current position.
    if (context.SkipSpace()) return nullptr;
    // The start tag text carries no ">", so any attributes and the ">" itself are left for the
    // element's Parse, which begins just after the name.
    if (!context.MatchRequiredTag(startTag)) return nullptr;
    return std::unique_ptr<Root>(accept(context));
}

}  // namespace

// clang-format off
TideStationsType* TotalTideXMLFactory::CreateTideStationsType() { return new (std::nothrow) TideStationsType; }
// The nothrow form makes a failed allocation come back as null, which Accept tests for; plain new
// would throw past that test. Accept destroys a failed element with plain delete, so an override
// must return an object made with new.
TideStationType* TotalTideXMLFactory::CreateTideStationType() { return new (std::nothrow) TideStationType; }
TidePredictionsType* TotalTideXMLFactory::CreateTidePredictionsType() { return new (std::nothrow) TidePredictionsType; }
TideDetailsType* TotalTideXMLFactory::CreateTideDetailsType() { return new (std::nothrow) TideDetailsType; }
TidePredictionType* TotalTideXMLFactory::CreateTidePredictionType() { return new (std::nothrow) TidePredictionType; }
TidePortDataType* TotalTideXMLFactory::CreateTidePortDataType() { return new (std::nothrow) TidePortDataType; }
TideStreamDataType* TotalTideXMLFactory::CreateTideStreamDataType() { return new (std::nothrow) TideStreamDataType; }
TideHeightsType* TotalTideXMLFactory::CreateTideHeightsType() { return new (std::nothrow) TideHeightsType; }
TideHeightEventsType* TotalTideXMLFactory::CreateTideHeightEventsType() { return new (std::nothrow) TideHeightEventsType; }
TideStreamRatesType* TotalTideXMLFactory::CreateTideStreamRatesType() { return new (std::nothrow) TideStreamRatesType; }
TideStreamMaxEbbFloodsType* TotalTideXMLFactory::CreateTideStreamMaxEbbFloodsType() { return new (std::nothrow) TideStreamMaxEbbFloodsType; }
TideStreamSlackWaterTimesType* TotalTideXMLFactory::CreateTideStreamSlackWaterTimesType() { return new (std::nothrow) TideStreamSlackWaterTimesType; }
TideHeightType* TotalTideXMLFactory::CreateTideHeightType() { return new (std::nothrow) TideHeightType; }
TideHeightEventType* TotalTideXMLFactory::CreateTideHeightEventType() { return new (std::nothrow) TideHeightEventType; }
TideStreamRateType* TotalTideXMLFactory::CreateTideStreamRateType() { return new (std::nothrow) TideStreamRateType; }
TideStreamMaxEbbFloodType* TotalTideXMLFactory::CreateTideStreamMaxEbbFloodType() { return new (std::nothrow) TideStreamMaxEbbFloodType; }
TideStreamSlackWaterTimeType* TotalTideXMLFactory::CreateTideStreamSlackWaterTimeType() { return new (std::nothrow) TideStreamSlackWaterTimeType; }
StationNumber* TotalTideXMLFactory::CreateStationNumber() { return new (std::nothrow) StationNumber; }

// The accept operations differ only in the class they create. Creation goes through the virtual
// factory, so the object may be of a derived class, and Accept then parses whatever object it was
// given.
TideStationsType* TotalTideXMLAcceptor_::AcceptTideStationsType(xmlBContext& c) { return Accept(factory_->CreateTideStationsType(), c); }
TideStationType* TotalTideXMLAcceptor_::AcceptTideStationType(xmlBContext& c) { return Accept(factory_->CreateTideStationType(), c); }
TidePredictionsType* TotalTideXMLAcceptor_::AcceptTidePredictionsType(xmlBContext& c) { return Accept(factory_->CreateTidePredictionsType(), c); }
TideDetailsType* TotalTideXMLAcceptor_::AcceptTideDetailsType(xmlBContext& c) { return Accept(factory_->CreateTideDetailsType(), c); }
TidePredictionType* TotalTideXMLAcceptor_::AcceptTidePredictionType(xmlBContext& c) { return Accept(factory_->CreateTidePredictionType(), c); }
TidePortDataType* TotalTideXMLAcceptor_::AcceptTidePortDataType(xmlBContext& c) { return Accept(factory_->CreateTidePortDataType(), c); }
TideStreamDataType* TotalTideXMLAcceptor_::AcceptTideStreamDataType(xmlBContext& c) { return Accept(factory_->CreateTideStreamDataType(), c); }
TideHeightsType* TotalTideXMLAcceptor_::AcceptTideHeightsType(xmlBContext& c) { return Accept(factory_->CreateTideHeightsType(), c); }
TideHeightEventsType* TotalTideXMLAcceptor_::AcceptTideHeightEventsType(xmlBContext& c) { return Accept(factory_->CreateTideHeightEventsType(), c); }
TideStreamRatesType* TotalTideXMLAcceptor_::AcceptTideStreamRatesType(xmlBContext& c) { return Accept(factory_->CreateTideStreamRatesType(), c); }
TideStreamMaxEbbFloodsType* TotalTideXMLAcceptor_::AcceptTideStreamMaxEbbFloodsType(xmlBContext& c) { return Accept(factory_->CreateTideStreamMaxEbbFloodsType(), c); }
TideStreamSlackWaterTimesType* TotalTideXMLAcceptor_::AcceptTideStreamSlackWaterTimesType(xmlBContext& c) { return Accept(factory_->CreateTideStreamSlackWaterTimesType(), c); }
TideHeightType* TotalTideXMLAcceptor_::AcceptTideHeightType(xmlBContext& c) { return Accept(factory_->CreateTideHeightType(), c); }
TideHeightEventType* TotalTideXMLAcceptor_::AcceptTideHeightEventType(xmlBContext& c) { return Accept(factory_->CreateTideHeightEventType(), c); }
TideStreamRateType* TotalTideXMLAcceptor_::AcceptTideStreamRateType(xmlBContext& c) { return Accept(factory_->CreateTideStreamRateType(), c); }
TideStreamMaxEbbFloodType* TotalTideXMLAcceptor_::AcceptTideStreamMaxEbbFloodType(xmlBContext& c) { return Accept(factory_->CreateTideStreamMaxEbbFloodType(), c); }
TideStreamSlackWaterTimeType* TotalTideXMLAcceptor_::AcceptTideStreamSlackWaterTimeType(xmlBContext& c) { return Accept(factory_->CreateTideStreamSlackWaterTimeType(), c); }
StationNumber* TotalTideXMLAcceptor_::AcceptStationNumber(xmlBContext& c) { return Accept(factory_->CreateStationNumber(), c); }
// clang-format on

TotalTideXMLAcceptor_::TotalTideXMLAcceptor_() : factory_(std::make_unique<TotalTideXMLFactory>()) {}
TotalTideXMLAcceptor_::~TotalTideXMLAcceptor_() = default;

std::unique_ptr<TideStationsType> TotalTideXMLAcceptor_::ParseTideStations(xmlBContext& context)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer ParseRoot
    // takes. It therefore has no access to this object and fetches the shared acceptor instead.
    return ParseRoot<TideStationsType>(context, "<TideStations", [](xmlBContext& c) {
        return TotalTideXMLAcceptor().AcceptTideStationsType(c);
    });
}

std::unique_ptr<TidePredictionsType> TotalTideXMLAcceptor_::ParsePredictions(xmlBContext& context)
{
    // The tag lacks the Tide prefix of the class. ParseAnyDocument spells the same name in two
    // pieces, so a change here needs one there.
    return ParseRoot<TidePredictionsType>(context, "<Predictions", [](xmlBContext& c) {
        return TotalTideXMLAcceptor().AcceptTidePredictionsType(c);
    });
}

std::unique_ptr<TideDetailsType> TotalTideXMLAcceptor_::ParseStations(xmlBContext& context)
{
    // The Stations root is a TideDetailsType; TideStationsType belongs to the TideStations root.
    return ParseRoot<TideDetailsType>(context, "<Stations", [](xmlBContext& c) {
        return TotalTideXMLAcceptor().AcceptTideDetailsType(c);
    });
}

std::unique_ptr<Element> TotalTideXMLAcceptor_::ParseAnyDocument(xmlBContext& context)
{
    if (context.SkipSpace()) return nullptr;
    if (context.Current() != '<') {
        context.SetError("Other character expected (155)");
        return nullptr;
    }
    context.Advance();
    const char first = context.Current();
    // The letter is consumed before the switch, so each case matches only the remainder. For
    // "<Predictions", 'P' selects the case, "redictions" is matched next, and the context then
    // stands just after the name, where the accept operation expects it.
    context.Advance();
    // The rest of the name, else "String expected"; the root's Accept runs either way and
    // gives none after a recorded error.
    auto rest = [&context](const char* text) {
        if (!context.MatchString(text)) context.SetErrorF("String expected: %s\n", text);
    };
    // One letter is enough to decide, because the three root names begin with different letters. A
    // fourth root sharing one of them would need a longer look ahead.
    switch (first) {
    case 'P': rest("redictions"); return std::unique_ptr<Element>(AcceptTidePredictionsType(context));
    case 'S': rest("tations"); return std::unique_ptr<Element>(AcceptTideDetailsType(context));
    case 'T': rest("ideStations"); return std::unique_ptr<Element>(AcceptTideStationsType(context));
    default:
        // Steps back onto the unexpected letter first, so that the error is recorded at that
        // letter and not behind it.
        context.Back(1);
        context.SetError("Other character expected (154)");
        return nullptr;
    }
}

std::optional<std::string> TotalTideXMLAcceptor_::ReadText(xmlBContext& context)
{
    // The error numbers passed here are the same ones DecodeEntity uses, so a bad entity is
    // reported alike on both paths.
    return xmlb::xmlBReadText(context, -1, 0, xmlb::TextMode::Keep, kEntityCodes);
}

char TotalTideXMLAcceptor_::DecodeEntity(xmlBContext& context) { return xmlb::xmlBDecodeEntity(context, kEntityCodes); }

void TotalTideXMLAcceptor_::WriteEscaped(xmlBBuffer& buffer, std::string_view text) { xmlb::xmlBWriteEscaped(buffer, text); }

int32_t TotalTideXMLAcceptor_::ReadEventType(xmlBContext& context)
{
    // The first letter picks the only candidate, and the rest is matched as one string. On a
    // mismatch only that letter is given back: "High Tide" fails at "igh Water", the context
    // returns to 'H' and the result is kEventNone. Element::ReadItem then finds no end tag there,
    // and that is what records the error.
    if (context.Current() == 'H') {
        context.Advance();
        if (context.MatchString("igh Water")) return kHighWater;
        context.Back(1);
    } else if (context.Current() == 'L') {
        context.Advance();
        if (context.MatchString("ow Water")) return kLowWater;
        context.Back(1);
    }
    return kEventNone;
}

std::string_view TotalTideXMLAcceptor_::EventTypeName(int32_t value)
{
    // The names must stay letter for letter what ReadEventType matches, or printed documents would
    // not read back. Other values give an empty name, so the element prints with nothing between
    // its tags and reads back as kEventNone. The views refer to string literals and stay valid.
    switch (value) {
    case kHighWater: return "High Water";
    case kLowWater: return "Low Water";
    default: return "";
    }
}

TotalTideXMLAcceptor_& TotalTideXMLAcceptor()
{
    // Built on the first call; the language guarantees that this happens once even when several
    // threads arrive together.
    static TotalTideXMLAcceptor_ acceptor;
    return acceptor;
}

}  // namespace korvan::tides::TotalTideXML
