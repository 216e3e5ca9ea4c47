/*
 * Ties the classes of the saved configuration to their XML form through constant tables. Each
 * element description names the tag and refers to the attribute list, the child list and the
 * function that creates the element. The constructors pass these descriptions to the base class.
 * Fields can hold items, and groups can hold fields and further groups.
 */
#include "xmlbinding/weather/WeatherConfiguration.h"

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;

namespace {

// Each entry joins the name used in the XML to the member that holds its text, so renaming a
// member leaves the file format alone.
constexpr AttributeDescription kItemAttributes[] = {
    Text<&Weather_Cfg_Item::ID>("ID", M),
    Text<&Weather_Cfg_Item::caption>("caption", M),
    Text<&Weather_Cfg_Item::value>("value", M),
};

constexpr AttributeDescription kFieldAttributes[] = {
    Text<&Weather_Cfg_Field::ID>("ID", M),
    Text<&Weather_Cfg_Field::caption>("caption", M),
    Text<&Weather_Cfg_Field::type>("type"),
    Text<&Weather_Cfg_Field::mask>("mask"),
    Text<&Weather_Cfg_Field::value>("value"),
};

// The tag text has no closing bracket, since attributes may follow the name.
constexpr ChildDescription kFieldChildren[] = {
    {"<item", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Cfg_Item>},
};

constexpr AttributeDescription kGroupAttributes[] = {
    Text<&Weather_Cfg_Group::ID>("ID", M),
    Text<&Weather_Cfg_Group::caption>("caption", M),
    Text<&Weather_Cfg_Group::filter>("filter", M),
};

// The group lists itself as a child, which lets groups nest to any depth. Field comes before
// group, matching the numbers 0 and 1 in the class's KORVAN_WEATHER_REPEATED lines; keep the two
// in step.
constexpr ChildDescription kGroupChildren[] = {
    {"<field", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Field>},
    {"<group", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Cfg_Group>},
};

// The prefix is simply part of the name here, so "xmlns:xsi" is kept like any other attribute
// text.
constexpr AttributeDescription kMainAttributes[] = {
    Text<&Weather_Cfg_Main::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_Cfg_Main::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

constexpr ChildDescription kMainChildren[] = {
    {"<field", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Field>},
    {"<group", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Cfg_Group>},
};

}  // namespace

const ElementDescription Weather_Cfg_Item::kDescription = {
    "item", "Weather_Cfg_Item", "item", kWeather_Cfg_Item, true, true,
    kItemAttributes, {}, &CreateElement<&F::CreateWeather_Cfg_Item>};
const ElementDescription Weather_Cfg_Field::kDescription = {
    "field", "Weather_Cfg_Field", "field", kWeather_Cfg_Field, true, false,
    kFieldAttributes, kFieldChildren, &CreateElement<&F::CreateWeather_Cfg_Field>};
const ElementDescription Weather_Cfg_Group::kDescription = {
    "group", "Weather_Cfg_Group", "group", kWeather_Cfg_Group, false, false,
    kGroupAttributes, kGroupChildren, &CreateElement<&F::CreateWeather_Cfg_Group>};
// The tag differs from the class name: the root is Saved_Configuration in the file and
// Weather_Cfg_Main in the code.
const ElementDescription Weather_Cfg_Main::kDescription = {
    "Saved_Configuration", "Weather_Cfg_Main", "Saved_Configuration", kWeather_Cfg_Main, false, false,
    kMainAttributes, kMainChildren, &CreateElement<&F::CreateWeather_Cfg_Main>};

// The constructors do no more than pass on the description of their own class. The text members
// start as empty optionals, which is not the same as empty text.
Weather_Cfg_Item::Weather_Cfg_Item() : WeatherElement(kDescription) {}
Weather_Cfg_Field::Weather_Cfg_Field() : WeatherElement(kDescription) {}
Weather_Cfg_Group::Weather_Cfg_Group() : WeatherElement(kDescription) {}
Weather_Cfg_Main::Weather_Cfg_Main() : WeatherRootElement(kDescription) {}

}  // namespace korvan::xmlb::weather
