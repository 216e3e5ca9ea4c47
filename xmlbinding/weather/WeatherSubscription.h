#pragma once
// The saved weather download subscription ("Saved_Weather_Download_Subscription"): the products
// the weather data centre offers the ship, each with its area, weather parameters, time steps
// and forecast periods. "Valid" is a day number counted from 30 December 1899 with the time of
// day as the fraction; bounds are degrees, "Area" square degrees, TimeStep hours, Period days.
// Optional numbers have no is-set flag: they count as absent while 0.

#include "xmlbinding/weather/WeatherElement.h"

namespace korvan::xmlb::weather {

// "Coverage" of a subscription product.
class Weather_Sub_Coverage : public WeatherElement {
public:
    Weather_Sub_Coverage();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_TEXT(Name, Name)
    KORVAN_WEATHER_TEXT(GUID, GUID)

    double Area = 0;
    std::optional<std::string> Name;
    std::optional<std::string> GUID;
    double East = 0;
    double North = 0;
    double South = 0;
    double West = 0;
    double width = 0;
    double height = 0;
};

// "Object": one weather parameter (also the parameter element of the file information).
class Weather_Sub_Object : public WeatherElement {
public:
    Weather_Sub_Object();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_TEXT(Description, Description)
    KORVAN_WEATHER_TEXT(Name, Name)

    std::optional<std::string> Description;
    double HeaderWeight = 0;  // bytes per request
    std::optional<std::string> Name;
    double Weight = 0;        // bytes per square degree and time step
    int32_t id = 0;
};

class Weather_Sub_Period : public WeatherElement {
public:
    Weather_Sub_Period();
    static const ElementDescription kDescription;
    int32_t Value = 0;  // days
};

class Weather_Sub_TimeStep : public WeatherElement {
public:
    Weather_Sub_TimeStep();
    static const ElementDescription kDescription;
    int32_t Value = 0;  // hours
};

class Weather_Sub_Product : public WeatherElement {
public:
    Weather_Sub_Product();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_SINGLE(Weather_Sub_Coverage, Coverage, 0)
    KORVAN_WEATHER_REPEATED(Weather_Sub_Object, Object, 1)
    KORVAN_WEATHER_REPEATED(Weather_Sub_TimeStep, TimeStep, 2)
    KORVAN_WEATHER_REPEATED(Weather_Sub_Period, Period, 3)
    KORVAN_WEATHER_TEXT(Description, Description)
    KORVAN_WEATHER_TEXT(Name, Name)

    std::optional<std::string> Description;
    std::optional<std::string> Name;
    double Valid = 0;
    int32_t id = 0;
    int32_t history_days = 0;
};

// "Weather_Subscription".
class Weather_Sub : public WeatherElement {
public:
    Weather_Sub();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Sub_Product, Product, 0)
};

// The root "Saved_Weather_Download_Subscription".
class Weather_Sub_Main : public WeatherRootElement {
public:
    Weather_Sub_Main();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_SINGLE(Weather_Sub, WeatherSubscription, 0)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)

    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
};

}  // namespace korvan::xmlb::weather
