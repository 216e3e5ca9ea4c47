#pragma once
// The saved configuration of the weather download control ("Saved_Configuration"): settings
// ("field", with optional "item" choices) grouped in "group" elements that nest to any depth.
// The weather download reads fields by their ID, changes values with SetValue and prints the
// whole tree back; what it does not touch is written back as it was read (attributes this
// binding does not know are dropped).

#include "xmlbinding/weather/WeatherElement.h"

namespace korvan::xmlb::weather {

class Weather_Cfg_Item : public WeatherElement {
public:
    Weather_Cfg_Item();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_TEXT(ID, ID)
    KORVAN_WEATHER_TEXT(Caption, caption)
    KORVAN_WEATHER_TEXT(Value, value)

    std::optional<std::string> ID;
    std::optional<std::string> caption;
    std::optional<std::string> value;
};

class Weather_Cfg_Field : public WeatherElement {
public:
    Weather_Cfg_Field();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Cfg_Item, Item, 0)
    KORVAN_WEATHER_TEXT(ID, ID)
    KORVAN_WEATHER_TEXT(Caption, caption)
    KORVAN_WEATHER_TEXT(Type, type)
    KORVAN_WEATHER_TEXT(Mask, mask)
    KORVAN_WEATHER_TEXT(Value, value)

    std::optional<std::string> ID;
    std::optional<std::string> caption;
    std::optional<std::string> type;
    std::optional<std::string> mask;
    std::optional<std::string> value;
};

class Weather_Cfg_Group : public WeatherElement {
public:
    Weather_Cfg_Group();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Cfg_Field, Field, 0)
    KORVAN_WEATHER_REPEATED(Weather_Cfg_Group, Group, 1)
    KORVAN_WEATHER_TEXT(ID, ID)
    KORVAN_WEATHER_TEXT(Caption, caption)
    KORVAN_WEATHER_TEXT(Filter, filter)

    std::optional<std::string> ID;
    std::optional<std::string> caption;
    std::optional<std::string> filter;
};

class Weather_Cfg_Main : public WeatherRootElement {
public:
    Weather_Cfg_Main();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Cfg_Field, Field, 0)
    KORVAN_WEATHER_REPEATED(Weather_Cfg_Group, Group, 1)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)

    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
};

}  // namespace korvan::xmlb::weather
