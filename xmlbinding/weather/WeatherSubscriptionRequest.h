#pragma once
// The subscription request document ("Subscription"): the state of the weather subscription
// request handed to the download control, as attributes only. The two numbers carry is-set
// flags and are written exactly when the flag is nonzero, also with the value 0.

#include "xmlbinding/weather/WeatherElement.h"

namespace korvan::xmlb::weather {

class Weather_Sub_Req_Main : public WeatherRootElement {
public:
    Weather_Sub_Req_Main();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_TEXT(Error, Error)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)

    int32_t DCAM_State = 0;
    int32_t Percentage = 0;
    std::optional<std::string> Error;
    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
    int32_t hasDCAM_State = 0;
    int32_t hasPercentage = 0;
};

}  // namespace korvan::xmlb::weather
