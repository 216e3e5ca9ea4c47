#pragma once
// The element classes of station lists ("TideStations" of "StationNumber") and of station
// details ("Stations" of "Station": number, name, position, type, country, time zone, an
// optional note, then "Port" or "Stream", then an optional minimum display scale).

#include "tides/xml/TotalTideXMLElement.h"

namespace korvan::tides::TotalTideXML {

class StationNumber final : public Element {
public:
    KORVAN_TT_ELEMENT(StationNumber)
    KORVAN_TT_TEXT(Value)
    // On one line: "<StationNumber>" text "</StationNumber>".
    void Print(xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;
};

class TideStationsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStationsType)
    KORVAN_TT_LIST(StationNumber, StationNumber)
};

class TidePortDataType final : public Element {
public:
    KORVAN_TT_ELEMENT(TidePortDataType)
    KORVAN_TT_TEXT(DaysToSpringTide)
    KORVAN_TT_TEXT(HighestAstronomicalTide)
    KORVAN_TT_TEXT(HighestHighWater)
    KORVAN_TT_TEXT(HighestLowWater)
    KORVAN_TT_TEXT(LowestAstronomicalTide)
    KORVAN_TT_TEXT(LowestHighWater)
    KORVAN_TT_TEXT(LowestLowWater)
    KORVAN_TT_TEXT(MeanSeaLevel)
    KORVAN_TT_TEXT(HeightAvailable)
    KORVAN_TT_TEXT(VerticalDatumDescription)
};

class TideStreamDataType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamDataType)
    KORVAN_TT_TEXT(DaysToSpringTide)
};

class TideStationType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStationType)
    KORVAN_TT_CHILD(TidePortDataType, Port)
    KORVAN_TT_CHILD(TideStreamDataType, Stream)
    KORVAN_TT_TEXT(Country)
    KORVAN_TT_TEXT(MinimumDisplayScale)
    KORVAN_TT_TEXT(Name)
    KORVAN_TT_TEXT(Note)
    KORVAN_TT_TEXT(StationNumber)
    KORVAN_TT_TEXT(TimeZone)
    KORVAN_TT_TEXT(Type)
    KORVAN_TT_TEXT(Position)

    // The six texts, the note, the choice of "Port" or "Stream", the minimum display scale.
    void ParseContent(xmlBContext& context) override;
};

class TideDetailsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideDetailsType)
    KORVAN_TT_LIST(TideStationType, Station)
};

}  // namespace korvan::tides::TotalTideXML
