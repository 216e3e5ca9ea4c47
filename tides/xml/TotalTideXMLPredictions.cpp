/*
 * Supplies the static tables by which the generic Element code reads, writes and creates
 * predictions, plus the one choice that a table cannot express. Each item table ties child names
 * to members of one class, and a description joins that table to an element name, a type code and
 * a factory call. Reading goes down through the accept pointers of the items: AcceptNew passes the
 * context to the program's acceptor, and the child that comes back is stored by the item's add
 * function. The prediction element overrides its content methods because the lists it holds depend
 * on what follows its number.
 */
#include "tides/xml/TotalTideXMLPredictions.h"

#include <vector>

#include "tides/xml/TotalTideXMLAcceptor.h"

namespace korvan::tides::TotalTideXML {

namespace {

using K = ItemKind;

// Items stand in document order, which differs here from the member order in the class: Time comes
// before Height.
constexpr Item kHeightItems[] = {
    TextItem<TideHeightType, &TideHeightType::Time>("Time", K::RequiredText),
    TextItem<TideHeightType, &TideHeightType::Height>("Height", K::RequiredText),
};

// Type is held as an int32_t, so its item sets the enumeration accessor and leaves text null; code
// that handles an item must look at its kind before calling either. K::EventType is the item kind,
// not the EventType enum of high and low water.
constexpr Item kEventItems[] = {
    {.name = "Type", .kind = K::EventType, .enumeration = &EnumerationOf<TideHeightEventType, &TideHeightEventType::Type>},
    TextItem<TideHeightEventType, &TideHeightEventType::Time>("Time", K::RequiredText),
    TextItem<TideHeightEventType, &TideHeightEventType::Height>("Height", K::RequiredText),
    TextItem<TideHeightEventType, &TideHeightEventType::HeightValidity>("HeightValidity", K::RequiredText),
    TextItem<TideHeightEventType, &TideHeightEventType::TimeValidity>("TimeValidity", K::RequiredText),
};

// The text child Rate has the same name as the element around it; kRatesItems names the outer one
// and this table the inner one.
constexpr Item kRateItems[] = {
    TextItem<TideStreamRateType, &TideStreamRateType::Time>("Time", K::RequiredText),
    TextItem<TideStreamRateType, &TideStreamRateType::Rate>("Rate", K::RequiredText),
    TextItem<TideStreamRateType, &TideStreamRateType::Direction>("Direction", K::RequiredText),
};

// These are the same children as in kRateItems, but the table cannot be shared: TextOf casts the
// Element to the owner given in the template, so an item used on another class would reach into
// the wrong type.
constexpr Item kMaxEbbFloodItems[] = {
    TextItem<TideStreamMaxEbbFloodType, &TideStreamMaxEbbFloodType::Time>("Time", K::RequiredText),
    TextItem<TideStreamMaxEbbFloodType, &TideStreamMaxEbbFloodType::Rate>("Rate", K::RequiredText),
    TextItem<TideStreamMaxEbbFloodType, &TideStreamMaxEbbFloodType::Direction>("Direction", K::RequiredText),
};

constexpr Item kSlackItems[] = {
    TextItem<TideStreamSlackWaterTimeType, &TideStreamSlackWaterTimeType::Time>("Time", K::RequiredText)};

constexpr Item kHeightsItems[] = {RepeatedItem<TideHeightsType, TideHeightType, &TideHeightsType::TideHeightList>("TideHeight")};
// Three lists use the tag Event for their children. The accept pointer, taken from the child class
// given here, decides which class is built.
constexpr Item kEventsItems[] = {
    RepeatedItem<TideHeightEventsType, TideHeightEventType, &TideHeightEventsType::EventList>("Event")};
constexpr Item kRatesItems[] = {RepeatedItem<TideStreamRatesType, TideStreamRateType, &TideStreamRatesType::RateList>("Rate")};
constexpr Item kMaxEbbFloodsItems[] = {
    RepeatedItem<TideStreamMaxEbbFloodsType, TideStreamMaxEbbFloodType, &TideStreamMaxEbbFloodsType::EventList>("Event")};
constexpr Item kSlackWaterTimesItems[] = {
    RepeatedItem<TideStreamSlackWaterTimesType, TideStreamSlackWaterTimeType, &TideStreamSlackWaterTimesType::EventList>(
        "Event")};

// These index kPredictionItems, so both must keep the same order: kRates is 3 and must select the
// item named Rates. A new list also needs a place in the choices of ParseContent and in the loop
// of PrintContent.
enum PredictionItem : size_t { kNumber, kHeights, kEvents, kRates, kMaxEbbFloods, kSlackWaterTimes };
constexpr Item kPredictionItems[] = {
    TextItem<TidePredictionType, &TidePredictionType::StationNumber>("StationNumber", K::RequiredText),
    RepeatedItem<TidePredictionType, TideHeightsType, &TidePredictionType::HeightsList>("Heights"),
    RepeatedItem<TidePredictionType, TideHeightEventsType, &TidePredictionType::EventsList>("Events"),
    RepeatedItem<TidePredictionType, TideStreamRatesType, &TidePredictionType::RatesList>("Rates"),
    RepeatedItem<TidePredictionType, TideStreamMaxEbbFloodsType, &TidePredictionType::MaxEbbFloodsList>("MaxEbbFloods"),
    RepeatedItem<TidePredictionType, TideStreamSlackWaterTimesType, &TidePredictionType::SlackWaterTimesList>(
        "SlackWaterTimes"),
};

constexpr Item kPredictionsItems[] = {
    RepeatedItem<TidePredictionsType, TidePredictionType, &TidePredictionsType::StationList>("Station")};

// The pointer is dereferenced directly, so the acceptor must have a factory before an element is
// created through a description.
TotalTideXMLFactory& Factory() { return *TotalTideXMLAcceptor().Factory(); }

}  // namespace

// clang-format off
const Description TideHeightType::kDescription{"TideHeight", "TideHeightType", kTideHeightType, false, kHeightItems, []() -> Element* { return Factory().CreateTideHeightType(); }};
// The lambda puts off the call of Factory() until an element is wanted, so setting up the
// description does not touch the acceptor. The false refuses the short empty form, which could not
// carry the required children.
const Description TideHeightEventType::kDescription{"Event", "TideHeightEventType", kTideHeightEventType, false, kEventItems, []() -> Element* { return Factory().CreateTideHeightEventType(); }};
const Description TideStreamRateType::kDescription{"Rate", "TideStreamRateType", kTideStreamRateType, false, kRateItems, []() -> Element* { return Factory().CreateTideStreamRateType(); }};
const Description TideStreamMaxEbbFloodType::kDescription{"Event", "TideStreamMaxEbbFloodType", kTideStreamMaxEbbFloodType, false, kMaxEbbFloodItems, []() -> Element* { return Factory().CreateTideStreamMaxEbbFloodType(); }};
const Description TideStreamSlackWaterTimeType::kDescription{"Event", "TideStreamSlackWaterTimeType", kTideStreamSlackWaterTimeType, false, kSlackItems, []() -> Element* { return Factory().CreateTideStreamSlackWaterTimeType(); }};
// A list element may be empty: its list member then stays none and the count is 0.
const Description TideHeightsType::kDescription{"Heights", "TideHeightsType", kTideHeightsType, true, kHeightsItems, []() -> Element* { return Factory().CreateTideHeightsType(); }};
const Description TideHeightEventsType::kDescription{"Events", "TideHeightEventsType", kTideHeightEventsType, true, kEventsItems, []() -> Element* { return Factory().CreateTideHeightEventsType(); }};
const Description TideStreamRatesType::kDescription{"Rates", "TideStreamRatesType", kTideStreamRatesType, true, kRatesItems, []() -> Element* { return Factory().CreateTideStreamRatesType(); }};
const Description TideStreamMaxEbbFloodsType::kDescription{"MaxEbbFloods", "TideStreamMaxEbbFloodsType", kTideStreamMaxEbbFloodsType, true, kMaxEbbFloodsItems, []() -> Element* { return Factory().CreateTideStreamMaxEbbFloodsType(); }};
const Description TideStreamSlackWaterTimesType::kDescription{"SlackWaterTimes", "TideStreamSlackWaterTimesType", kTideStreamSlackWaterTimesType, true, kSlackWaterTimesItems, []() -> Element* { return Factory().CreateTideStreamSlackWaterTimesType(); }};
const Description TidePredictionType::kDescription{"Station", "TidePredictionType", kTidePredictionType, false, kPredictionItems, []() -> Element* { return Factory().CreateTidePredictionType(); }};
const Description TidePredictionsType::kDescription{"Predictions", "TidePredictionsType", kTidePredictionsType, true, kPredictionsItems, []() -> Element* { return Factory().CreateTidePredictionsType(); }};

// The items of the parent elements point to these functions. Going through the acceptor instead of
// calling create matters, because it is the acceptor that destroys an element whose reading
// failed.
Element* TideHeightType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideHeightType(c); }
Element* TideHeightEventType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideHeightEventType(c); }
Element* TideStreamRateType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamRateType(c); }
Element* TideStreamMaxEbbFloodType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamMaxEbbFloodType(c); }
Element* TideStreamSlackWaterTimeType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamSlackWaterTimeType(c); }
Element* TideHeightsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideHeightsType(c); }
Element* TideHeightEventsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideHeightEventsType(c); }
Element* TideStreamRatesType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamRatesType(c); }
Element* TideStreamMaxEbbFloodsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamMaxEbbFloodsType(c); }
Element* TideStreamSlackWaterTimesType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamSlackWaterTimesType(c); }
Element* TidePredictionType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTidePredictionType(c); }
Element* TidePredictionsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTidePredictionsType(c); }
// clang-format on

void TidePredictionType::ParseContent(xmlBContext& context)
{
    ReadItem(context, kPredictionItems[kNumber]);
    if (context.SkipSpace()) return;
    // A look at the tag after the number chooses the lists; it records no error of its own.
    const int32_t saved = context.GetPos();
    // Stays empty when no known list follows. At the end tag of the station, for example, first is
    // '/', nothing matches and the loop below reads nothing.
    std::vector<PredictionItem> lists;
    if (context.Current() == '<') {
        context.Advance();
        const char first = context.Current();
        context.Advance();
        // The first letter is already consumed, hence the shortened strings: H plus "eights". Each
        // branch names the list found and those that may follow it, in document order, so no
        // Heights are looked for after Events.
        if (first == 'H' && context.MatchString("eights")) lists = {kHeights, kEvents};
        else if (first == 'E' && context.MatchString("vents")) lists = {kEvents};
        else if (first == 'R' && context.MatchString("ates")) lists = {kRates, kMaxEbbFloods, kSlackWaterTimes};
        else if (first == 'M' && context.MatchString("axEbbFloods")) lists = {kMaxEbbFloods, kSlackWaterTimes};
    }
    // Back to the '<', so that ReadItem meets the whole tag; otherwise the first list would be
    // entered in the middle of its name.
    context.SetPos(saved);
    for (const PredictionItem list : lists) {
        if (context.HasError()) return;
        ReadItem(context, kPredictionItems[list]);
    }
    context.SkipSpace();
}

void TidePredictionType::PrintContent(xmlBBuffer& buffer) const
{
    PrintItem(buffer, kPredictionItems[kNumber]);
    // Tests whether a list exists, not how many entries it has; AddToList creates a list only
    // together with its first child.
    const bool tide = HeightsList || EventsList;
    // The comparison picks one group. With only EventsList set, tide is true, so kHeights and
    // kEvents pass and the three stream lists are skipped, even if they hold children. With
    // neither tide list set, tide is false and just the stream lists pass.
    for (const PredictionItem list : {kHeights, kEvents, kRates, kMaxEbbFloods, kSlackWaterTimes})
        if (tide == (list == kHeights || list == kEvents)) PrintItem(buffer, kPredictionItems[list]);
}

}  // namespace korvan::tides::TotalTideXML
