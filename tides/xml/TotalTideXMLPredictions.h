#pragma once
// The element classes of predictions: "Predictions" of "Station", each with its number and
// either tide lists ("Heights" of "TideHeight", "Events" of "Event") or stream lists ("Rates"
// of "Rate", "MaxEbbFloods" and "SlackWaterTimes" of "Event"). The three kinds of "Event" are
// told apart by the list they stand in.

#include "tides/xml/TotalTideXMLElement.h"

namespace korvan::tides::TotalTideXML {

class TideHeightType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideHeightType)
    KORVAN_TT_TEXT(Height)
    KORVAN_TT_TEXT(Time)
};

class TideHeightEventType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideHeightEventType)
    KORVAN_TT_TEXT(Height)
    KORVAN_TT_TEXT(HeightValidity)
    KORVAN_TT_TEXT(Time)
    KORVAN_TT_TEXT(TimeValidity)
    int32_t Type = kEventNone;  // EventType
};

class TideStreamRateType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamRateType)
    KORVAN_TT_TEXT(Direction)
    KORVAN_TT_TEXT(Rate)
    KORVAN_TT_TEXT(Time)
};

class TideStreamMaxEbbFloodType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamMaxEbbFloodType)
    KORVAN_TT_TEXT(Direction)
    KORVAN_TT_TEXT(Rate)
    KORVAN_TT_TEXT(Time)
};

class TideStreamSlackWaterTimeType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamSlackWaterTimeType)
    KORVAN_TT_TEXT(Time)
};

class TideHeightsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideHeightsType)
    KORVAN_TT_LIST(TideHeightType, TideHeight)
};

class TideHeightEventsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideHeightEventsType)
    KORVAN_TT_LIST(TideHeightEventType, Event)
};

class TideStreamRatesType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamRatesType)
    KORVAN_TT_LIST(TideStreamRateType, Rate)
};

class TideStreamMaxEbbFloodsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamMaxEbbFloodsType)
    KORVAN_TT_LIST(TideStreamMaxEbbFloodType, Event)
};

class TideStreamSlackWaterTimesType final : public Element {
public:
    KORVAN_TT_ELEMENT(TideStreamSlackWaterTimesType)
    KORVAN_TT_LIST(TideStreamSlackWaterTimeType, Event)
};

class TidePredictionType final : public Element {
public:
    KORVAN_TT_ELEMENT(TidePredictionType)
    KORVAN_TT_LIST(TideHeightsType, Heights)
    KORVAN_TT_LIST(TideHeightEventsType, Events)
    KORVAN_TT_LIST(TideStreamRatesType, Rates)
    KORVAN_TT_LIST(TideStreamMaxEbbFloodsType, MaxEbbFloods)
    KORVAN_TT_LIST(TideStreamSlackWaterTimesType, SlackWaterTimes)
    KORVAN_TT_TEXT(StationNumber)

    // The number, then the lists that the first tag after it begins: "Heights" (then
    // "Events"), "Events", "Rates" (then "MaxEbbFloods", "SlackWaterTimes") or "MaxEbbFloods"
    // (then "SlackWaterTimes").
    void ParseContent(xmlBContext& context) override;
    // The tide lists when there are any, else the stream lists.
    void PrintContent(xmlBBuffer& buffer) const override;
};

class TidePredictionsType final : public Element {
public:
    KORVAN_TT_ELEMENT(TidePredictionsType)
    KORVAN_TT_LIST(TidePredictionType, Station)
};

}  // namespace korvan::tides::TotalTideXML
