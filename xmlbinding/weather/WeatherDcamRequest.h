#pragma once
// The DCAM request document ("DCAM_Requests"): one weather data request with its send time,
// start date and scheduled time (day numbers from 30 December 1899), the progress, number,
// state and error text the download control reported, and the requested products with their
// period, time step, area and parameters. Optional numbers of "SentRequest" carry is-set flags:
// they are written exactly when the flag is nonzero, also with the value 0.

#include "xmlbinding/weather/WeatherElement.h"
#include "xmlbinding/weather/WeatherFileInfo.h"

namespace korvan::xmlb::weather {

// "Object": one requested parameter, by number (also in the data-centre requests).
class Weather_Req_Object : public WeatherElement {
public:
    Weather_Req_Object();
    static const ElementDescription kDescription;
    int32_t id = 0;
};

// A requested product: its period (days), time step (hours), number, area and parameters.
// "SentProduct" here and "Product" of the data-centre requests have exactly this content.
class Weather_Req_ProductContent : public WeatherElement {
public:
    KORVAN_WEATHER_SINGLE(Weather_Req_Coverage, Coverage, 0)
    KORVAN_WEATHER_REPEATED(Weather_Req_Object, Object, 1)

    int32_t Period = 0;
    int32_t TimeStep = 0;
    int32_t id = 0;

protected:
    using WeatherElement::WeatherElement;
};

// The attributes and children of a requested product (both request formats).
extern const AttributeDescription kRequestedProductAttributes[3];
extern const ChildDescription kRequestedProductChildren[2];

class Weather_Req_SentProduct : public Weather_Req_ProductContent {
public:
    Weather_Req_SentProduct();
    static const ElementDescription kDescription;
};

class Weather_Req_SentRequest : public WeatherElement {
public:
    Weather_Req_SentRequest();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Req_SentProduct, SentProduct, 0)
    KORVAN_WEATHER_TEXT(Error, Error)
    KORVAN_WEATHER_TEXT(Id, id)

    int32_t Percentage = 0;
    int32_t RequestID = 0;
    std::optional<std::string> Error;
    int32_t DCAM_State = 0;
    double SendTime = 0;
    double StartDate = 0;
    double ScheduledTime = 0;
    std::optional<std::string> id;  // upper-case GUID text
    int32_t hasPercentage = 0;
    int32_t hasRequestID = 0;
    int32_t hasDCAM_State = 0;
    int32_t hasStartDate = 0;
    int32_t hasScheduledTime = 0;
};

class Weather_Req_Main : public WeatherRootElement {
public:
    Weather_Req_Main();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_SINGLE(Weather_Req_SentRequest, SentRequest, 0)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)

    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
};

}  // namespace korvan::xmlb::weather
