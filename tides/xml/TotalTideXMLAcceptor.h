#pragma once
// The front of the tide prediction binding: the factory that creates every element class and
// the acceptor that parses them, one operation per class in the binding's class order, a root
// parser per document and a dispatcher that reads whichever document comes. One acceptor serves
// the whole program: it holds no state that a parse changes, so parses on several threads may
// share it.
//
// Reading: put the whole document into an xmlBStringContext and call the root parser of the
// document expected; none means the document is missing, damaged or another one, and the
// context's ErrorText() then holds the first error with the text around it. Writing: create
// the root through Factory(), fill it, Print it into an xmlBStringBuffer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbinding/xmlBContext.h"

namespace korvan::tides::TotalTideXML {

using xmlb::xmlBBuffer;
using xmlb::xmlBContext;

class Element;
class TideStationsType;
class TideStationType;
class TidePredictionsType;
class TideDetailsType;
class TidePredictionType;
class TidePortDataType;
class TideStreamDataType;
class TideHeightsType;
class TideHeightEventsType;
class TideStreamRatesType;
class TideStreamMaxEbbFloodsType;
class TideStreamSlackWaterTimesType;
class TideHeightType;
class TideHeightEventType;
class TideStreamRateType;
class TideStreamMaxEbbFloodType;
class TideStreamSlackWaterTimeType;
class StationNumber;

// Each create operation returns a new element with every member none, or none when it cannot
// be allocated. Callers never delete the factory.
class TotalTideXMLFactory {
public:
    virtual ~TotalTideXMLFactory() = default;
    virtual TideStationsType* CreateTideStationsType();
    virtual TideStationType* CreateTideStationType();
    virtual TidePredictionsType* CreateTidePredictionsType();
    virtual TideDetailsType* CreateTideDetailsType();
    virtual TidePredictionType* CreateTidePredictionType();
    virtual TidePortDataType* CreateTidePortDataType();
    virtual TideStreamDataType* CreateTideStreamDataType();
    virtual TideHeightsType* CreateTideHeightsType();
    virtual TideHeightEventsType* CreateTideHeightEventsType();
    virtual TideStreamRatesType* CreateTideStreamRatesType();
    virtual TideStreamMaxEbbFloodsType* CreateTideStreamMaxEbbFloodsType();
    virtual TideStreamSlackWaterTimesType* CreateTideStreamSlackWaterTimesType();
    virtual TideHeightType* CreateTideHeightType();
    virtual TideHeightEventType* CreateTideHeightEventType();
    virtual TideStreamRateType* CreateTideStreamRateType();
    virtual TideStreamMaxEbbFloodType* CreateTideStreamMaxEbbFloodType();
    virtual TideStreamSlackWaterTimeType* CreateTideStreamSlackWaterTimeType();
    virtual StationNumber* CreateStationNumber();
};

class TotalTideXMLAcceptor_ {
public:
    TotalTideXMLAcceptor_();

    // Called with the context just after the element's name; the new element, owned by the
    // caller, or none after an error (the partly read element is destroyed).
    virtual TideStationsType* AcceptTideStationsType(xmlBContext& context);
    virtual TideStationType* AcceptTideStationType(xmlBContext& context);
    virtual TidePredictionsType* AcceptTidePredictionsType(xmlBContext& context);
    virtual TideDetailsType* AcceptTideDetailsType(xmlBContext& context);
    virtual TidePredictionType* AcceptTidePredictionType(xmlBContext& context);
    virtual TidePortDataType* AcceptTidePortDataType(xmlBContext& context);
    virtual TideStreamDataType* AcceptTideStreamDataType(xmlBContext& context);
    virtual TideHeightsType* AcceptTideHeightsType(xmlBContext& context);
    virtual TideHeightEventsType* AcceptTideHeightEventsType(xmlBContext& context);
    virtual TideStreamRatesType* AcceptTideStreamRatesType(xmlBContext& context);
    virtual TideStreamMaxEbbFloodsType* AcceptTideStreamMaxEbbFloodsType(xmlBContext& context);
    virtual TideStreamSlackWaterTimesType* AcceptTideStreamSlackWaterTimesType(xmlBContext& context);
    virtual TideHeightType* AcceptTideHeightType(xmlBContext& context);
    virtual TideHeightEventType* AcceptTideHeightEventType(xmlBContext& context);
    virtual TideStreamRateType* AcceptTideStreamRateType(xmlBContext& context);
    virtual TideStreamMaxEbbFloodType* AcceptTideStreamMaxEbbFloodType(xmlBContext& context);
    virtual TideStreamSlackWaterTimeType* AcceptTideStreamSlackWaterTimeType(xmlBContext& context);
    virtual StationNumber* AcceptStationNumber(xmlBContext& context);

    virtual ~TotalTideXMLAcceptor_();

    // A whole document, from the context's position: white space, comments and declarations
    // before the root are passed over; nothing after its end tag is read. None after an error.
    virtual std::unique_ptr<TideStationsType> ParseTideStations(xmlBContext& context);
    virtual std::unique_ptr<TidePredictionsType> ParsePredictions(xmlBContext& context);
    virtual std::unique_ptr<TideDetailsType> ParseStations(xmlBContext& context);
    // Whichever of the three the document holds; its TypeCode() tells which.
    virtual std::unique_ptr<Element> ParseAnyDocument(xmlBContext& context);

    // Character data up to the next "<", entities decoded ("&#..." is not one of them), CDATA
    // sections taken as they stand, white space kept. None when empty or after an error.
    static std::optional<std::string> ReadText(xmlBContext& context);
    // One entity, the context just after its "&"; 0 after an error.
    static char DecodeEntity(xmlBContext& context);
    // The text with " & ' < > written as entities.
    static void WriteEscaped(xmlBBuffer& buffer, std::string_view text);
    // "High Water" 1, "Low Water" 2, anything else 0 (left unread; records no error itself).
    static int32_t ReadEventType(xmlBContext& context);
    static std::string_view EventTypeName(int32_t value);

    TotalTideXMLFactory* Factory() const { return factory_.get(); }

private:
    std::unique_ptr<TotalTideXMLFactory> factory_;
};

// The one acceptor of the program.
TotalTideXMLAcceptor_& TotalTideXMLAcceptor();

}  // namespace korvan::tides::TotalTideXML
