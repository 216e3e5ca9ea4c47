/*
 * Supplies the static tables for station lists and station details, along with the code for two
 * elements that need more than a table. Item tables map child names to members, and descriptions
 * join them to names, type codes and factory calls used by the generic Element code. A station
 * reads its own content because it must hold either a port or a stream, yet it is written by the
 * generic code straight from its table. A station number overrides only its writing.
 */
#include "tides/xml/TotalTideXMLStations.h"

#include "tides/xml/TotalTideXMLAcceptor.h"

namespace korvan::tides::TotalTideXML {

namespace {

using K = ItemKind;

// OwnText binds Value to the text directly inside the element, not to a child of that name.
constexpr Item kStationNumberItems[] = {TextItem<StationNumber, &StationNumber::Value>("StationNumber", K::OwnText)};

constexpr Item kTideStationsItems[] = {
    RepeatedItem<TideStationsType, StationNumber, &TideStationsType::StationNumberList>("StationNumber")};

// All of these may be missing, but those present must keep this order, since reading is a single
// forward pass. The order differs from that of the members in the class.
constexpr Item kPortItems[] = {
    TextItem<TidePortDataType, &TidePortDataType::HighestAstronomicalTide>("HighestAstronomicalTide", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::HighestHighWater>("HighestHighWater", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::LowestHighWater>("LowestHighWater", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::MeanSeaLevel>("MeanSeaLevel", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::HighestLowWater>("HighestLowWater", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::LowestLowWater>("LowestLowWater", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::LowestAstronomicalTide>("LowestAstronomicalTide", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::HeightAvailable>("HeightAvailable", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::DaysToSpringTide>("DaysToSpringTide", K::OptionalText),
    TextItem<TidePortDataType, &TidePortDataType::VerticalDatumDescription>("VerticalDatumDescription", K::OptionalText),
};

constexpr Item kStreamItems[] = {
    TextItem<TideStreamDataType, &TideStreamDataType::DaysToSpringTide>("DaysToSpringTide", K::OptionalText)};

// In reading and writing order; ParseContent reads the choice of Port and Stream itself.
enum StationItem : size_t { kNumber, kName, kPosition, kType, kCountry, kTimeZone, kNote, kPort, kStream, kScale };
// StationItem indexes this table, so a change to one needs the same change in the other. Stream
// must stay directly after Port, because an Alternative is written only when the item before it is
// absent. Type is plain text here, unlike the numeric Type of a tide event.
constexpr Item kStationItems[] = {
    TextItem<TideStationType, &TideStationType::StationNumber>("StationNumber", K::RequiredText),
    TextItem<TideStationType, &TideStationType::Name>("Name", K::RequiredText),
    TextItem<TideStationType, &TideStationType::Position>("Position", K::RequiredText),
    TextItem<TideStationType, &TideStationType::Type>("Type", K::RequiredText),
    TextItem<TideStationType, &TideStationType::Country>("Country", K::RequiredText),
    TextItem<TideStationType, &TideStationType::TimeZone>("TimeZone", K::RequiredText),
    TextItem<TideStationType, &TideStationType::Note>("Note", K::RawText),
    SingleItem<TideStationType, TidePortDataType, &TideStationType::Port>("Port"),
    SingleItem<TideStationType, TideStreamDataType, &TideStationType::Stream>("Stream", K::Alternative),
    TextItem<TideStationType, &TideStationType::MinimumDisplayScale>("MinimumDisplayScale", K::OptionalText),
};

constexpr Item kDetailsItems[] = {RepeatedItem<TideDetailsType, TideStationType, &TideDetailsType::StationList>("Station")};

// Called from the create lambdas only, so the acceptor needs its factory by the first creation,
// not when the descriptions are set up.
TotalTideXMLFactory& Factory() { return *TotalTideXMLAcceptor().Factory(); }

}  // namespace

const Description StationNumber::kDescription{"StationNumber", "StationNumber", kStationNumber, true,
                                              kStationNumberItems, []() -> Element* { return Factory().CreateStationNumber(); }};
const Description TideStationsType::kDescription{"TideStations", "TideStationsType", kTideStationsType, true,
                                                 kTideStationsItems, []() -> Element* { return Factory().CreateTideStationsType(); }};
// The empty form fits here because no child is required. It still counts as the port in the
// station's choice, which looks only at the tag name.
const Description TidePortDataType::kDescription{"Port", "TidePortDataType", kTidePortDataType, true, kPortItems,
                                                 []() -> Element* { return Factory().CreateTidePortDataType(); }};
const Description TideStreamDataType::kDescription{"Stream", "TideStreamDataType", kTideStreamDataType, true, kStreamItems,
                                                   []() -> Element* { return Factory().CreateTideStreamDataType(); }};
// The empty form is refused: a station has six required texts and needs a port or a stream.
const Description TideStationType::kDescription{"Station", "TideStationType", kTideStationType, false, kStationItems,
                                                []() -> Element* { return Factory().CreateTideStationType(); }};
const Description TideDetailsType::kDescription{"Stations", "TideDetailsType", kTideDetailsType, true, kDetailsItems,
                                                []() -> Element* { return Factory().CreateTideDetailsType(); }};

Element* StationNumber::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptStationNumber(c); }
Element* TideStationsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStationsType(c); }
Element* TidePortDataType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTidePortDataType(c); }
Element* TideStreamDataType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStreamDataType(c); }
Element* TideStationType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideStationType(c); }
Element* TideDetailsType::AcceptNew(xmlBContext& c) { return TotalTideXMLAcceptor().AcceptTideDetailsType(c); }

// Ignores the tag arguments and the description, so a new element name in kDescription would not
// change what is written here. A missing Value still gives a start and an end tag with nothing
// between them.
void StationNumber::Print(xmlBBuffer& buffer, std::string_view, std::string_view, int) const
{
    buffer.PutString("<StationNumber");
    buffer.PutChar('>');
    if (Value) TotalTideXMLAcceptor_::WriteEscaped(buffer, *Value);
    buffer.PutString("</StationNumber>");
    buffer.NewLine();
}

void TideStationType::ParseContent(xmlBContext& context)
{
    // Reads items 0 to 6, the six required texts and the note, and stops at the first error. An
    // item placed before kNote in the enum and the table is read here without further change.
    for (size_t i = kNumber; i <= kNote && !context.HasError(); ++i) ReadItem(context, kStationItems[i]);
    if (context.SkipSpace()) return;
    // The two numbered messages tell the failures apart: 182 means that no tag starts here, 181
    // that a tag starts with neither P nor S.
    if (context.Current() != '<') {
        context.SetError("Other character expected (182)");
        return;
    }
    context.Advance();
    const char first = context.Current();
    context.Advance();
    if (first == 'P') {
        if (!context.Match3('o', 'r', 't')) {
            context.SetErrorF("String expected: %c%c%c\n", 'o', 'r', 't');
            return;
        }
        // Steps back over '<', 'P' and the three matched letters, 5 characters in all, so that
        // ReadItem starts at the tag itself.
        context.Back(5);
        ReadItem(context, kStationItems[kPort]);
    } else if (first == 'S') {
        if (!context.MatchString("tream")) {
            context.SetErrorF("String expected: %s\n", "tream");
            return;
        }
        // Here it is '<', 'S' and the five letters of "tream", so 7 characters.
        context.Back(7);
        ReadItem(context, kStationItems[kStream]);
    } else {
        // Two characters were consumed, so one step back puts the error on the letter after '<'. A
        // station that goes from its note straight to MinimumDisplayScale ends here, on the M,
        // because the choice is not optional.
        context.Back(1);
        context.SetError("Other character expected (181)");
        return;
    }
    if (context.SkipSpace()) return;
    ReadItem(context, kStationItems[kScale]);
    context.SkipSpace();
}

}  // namespace korvan::tides::TotalTideXML
