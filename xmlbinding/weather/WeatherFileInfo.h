#pragma once
// The weather file information document ("Weather_File_Info", a ".winfo" file): one downloaded
// forecast file with its send time and start date (day numbers from 30 December 1899), its
// forecast period and time step, the area it covers and its weather parameters.

#include "xmlbinding/weather/WeatherElement.h"
#include "xmlbinding/weather/WeatherSubscription.h"

namespace korvan::xmlb::weather {

// "Coverage" with the four bounds of an area in degrees (also a requested product's area).
class Weather_Req_Coverage : public WeatherElement {
public:
    Weather_Req_Coverage();
    static const ElementDescription kDescription;

    double East = 0;
    double North = 0;
    double South = 0;
    double West = 0;
};

class Weather_File_Info : public WeatherRootElement {
public:
    Weather_File_Info();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_SINGLE(Weather_Req_Coverage, Coverage, 0)
    KORVAN_WEATHER_REPEATED(Weather_Sub_Object, Object, 1)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)
    KORVAN_WEATHER_TEXT(FileName, FileName)
    KORVAN_WEATHER_TEXT(Description, Description)
    KORVAN_WEATHER_TEXT(Name, Name)

    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
    std::optional<std::string> FileName;
    double SendTime = 0;
    double StartDate = 0;
    std::optional<std::string> Description;
    std::optional<std::string> Name;
    int32_t Period = 0;
    int32_t TimeStep = 0;
};

}  // namespace korvan::xmlb::weather
