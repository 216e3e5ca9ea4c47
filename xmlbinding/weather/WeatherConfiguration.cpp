#include "xmlbinding/weather/WeatherConfiguration.h"

#include "xmlbinding/weather/WeatherSpecs.h"

namespace korvan::xmlb::weather {

using namespace specs;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;

namespace {

constexpr AttributeSpec kItemAttributes[] = {
    Text<&Weather_Cfg_Item::ID>("ID", M),
    Text<&Weather_Cfg_Item::caption>("caption", M),
    Text<&Weather_Cfg_Item::value>("value", M),
};

constexpr AttributeSpec kFieldAttributes[] = {
    Text<&Weather_Cfg_Field::ID>("ID", M),
    Text<&Weather_Cfg_Field::caption>("caption", M),
    Text<&Weather_Cfg_Field::type>("type"),
    Text<&Weather_Cfg_Field::mask>("mask"),
    Text<&Weather_Cfg_Field::value>("value"),
};

constexpr ChildSpec kFieldChildren[] = {
    {"<item", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Cfg_Item>},
};

constexpr AttributeSpec kGroupAttributes[] = {
    Text<&Weather_Cfg_Group::ID>("ID", M),
    Text<&Weather_Cfg_Group::caption>("caption", M),
    Text<&Weather_Cfg_Group::filter>("filter", M),
};

constexpr ChildSpec kGroupChildren[] = {
    {"<field", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Field>},
    {"<group", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Cfg_Group>},
};

constexpr AttributeSpec kMainAttributes[] = {
    Text<&Weather_Cfg_Main::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_Cfg_Main::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

constexpr ChildSpec kMainChildren[] = {
    {"<field", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Field>},
    {"<group", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Group>},
};

}  // namespace

const ElementSpec Weather_Cfg_Item::kSpec = {
    "item", "Weather_Cfg_Item", "item", kWeather_Cfg_Item, true, true,
    kItemAttributes, {}, &CreateElement<&F::CreateWeather_Cfg_Item>};
const ElementSpec Weather_Cfg_Field::kSpec = {
    "field", "Weather_Cfg_Field", "field", kWeather_Cfg_Field, true, false,
    kFieldAttributes, kFieldChildren, &CreateElement<&F::CreateWeather_Cfg_Field>};
const ElementSpec Weather_Cfg_Group::kSpec = {
    "group", "Weather_Cfg_Group", "group", kWeather_Cfg_Group, false, false,
    kGroupAttributes, kGroupChildren, &CreateElement<&F::CreateWeather_Cfg_Group>};
const ElementSpec Weather_Cfg_Main::kSpec = {
    "Saved_Configuration", "Weather_Cfg_Main", "Saved_Configuration", kWeather_Cfg_Main, false, false,
    kMainAttributes, kMainChildren, &CreateElement<&F::CreateWeather_Cfg_Main>};

Weather_Cfg_Item::Weather_Cfg_Item() : WeatherElement(kSpec) {}
Weather_Cfg_Field::Weather_Cfg_Field() : WeatherElement(kSpec) {}
Weather_Cfg_Group::Weather_Cfg_Group() : WeatherElement(kSpec) {}
Weather_Cfg_Main::Weather_Cfg_Main() : WeatherRootElement(kSpec) {}

}  // namespace korvan::xmlb::weather
