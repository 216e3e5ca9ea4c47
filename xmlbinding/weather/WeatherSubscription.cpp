/*
 * Describes the saved subscription as a tree of elements: the root holds one Weather_Subscription,
 * that holds products, and a product holds its coverage, objects, time steps and periods.
 * Attribute tables bind names to members, and child tables name the acceptor operation that reads
 * each nested tag. The static descriptions join these tables to the factory operations, and every
 * constructor passes its class's description to the base, so an element carries its own layout
 * from the moment it is created.
 */
#include "xmlbinding/weather/WeatherSubscription.h"

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;

namespace {

// Weather_Req_Coverage is also bound to the tag Coverage. The child row of the parent decides
// which class is created, so the two tables can differ without the tag telling them apart.
constexpr AttributeDescription kCoverageAttributes[] = {
    Real<&Weather_Sub_Coverage::Area>("Area", M),
    Text<&Weather_Sub_Coverage::Name>("Name", M),
    Text<&Weather_Sub_Coverage::GUID>("GUID"),
    Real<&Weather_Sub_Coverage::East>("East"),
    Real<&Weather_Sub_Coverage::North>("North"),
    Real<&Weather_Sub_Coverage::South>("South"),
    Real<&Weather_Sub_Coverage::West>("West"),
    Real<&Weather_Sub_Coverage::width>("width"),
    Real<&Weather_Sub_Coverage::height>("height"),
};

constexpr AttributeDescription kObjectAttributes[] = {
    Text<&Weather_Sub_Object::Description>("Description", M),
    Real<&Weather_Sub_Object::HeaderWeight>("HeaderWeight", M),
    Text<&Weather_Sub_Object::Name>("Name", M),
    Real<&Weather_Sub_Object::Weight>("Weight", M),
    Int<&Weather_Sub_Object::id>("id", M),
};

constexpr AttributeDescription kPeriodAttributes[] = {Int<&Weather_Sub_Period::Value>("Value", M)};
constexpr AttributeDescription kTimeStepAttributes[] = {Int<&Weather_Sub_TimeStep::Value>("Value", M)};

// Scheduled is the one row here without a member pointer: Weather_Sub_Product has no field for it,
// so callers cannot read or set it through the class.
constexpr AttributeDescription kProductAttributes[] = {
    Text<&Weather_Sub_Product::Description>("Description", M),
    Text<&Weather_Sub_Product::Name>("Name", M),
    FixedOne("Scheduled"),
    Real<&Weather_Sub_Product::Valid>("Valid", M),
    Int<&Weather_Sub_Product::id>("id", M),
    Int<&Weather_Sub_Product::history_days>("history_days"),
};

// The rows stand in the order of the macro indexes in Weather_Sub_Product: Coverage 0, Object 1,
// TimeStep 2, Period 3. Moving a row means changing the matching index in the header.
constexpr ChildDescription kProductChildren[] = {
    {"<Coverage", ChildKind::Single, 1, &AcceptChild<&A::AcceptWeather_Sub_Coverage>},
    {"<Object", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Sub_Object>},
    {"<TimeStep", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Sub_TimeStep>},
    {"<Period", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Sub_Period>},
};

constexpr ChildDescription kSubChildren[] = {
    {"<Product", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Sub_Product>},
};

constexpr AttributeDescription kMainAttributes[] = {
    Text<&Weather_Sub_Main::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_Sub_Main::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

// Three names meet here: the tag is Weather_Subscription, the class is Weather_Sub and the
// accessor is declared as WeatherSubscription with index 0.
constexpr ChildDescription kMainChildren[] = {
    {"<Weather_Subscription", ChildKind::Single, 1, &AcceptChild<&A::AcceptWeather_Sub>},
};

}  // namespace

// The two flags are true for the elements without a child table and false for Product,
// Weather_Subscription and the root, which have one.
const ElementDescription Weather_Sub_Coverage::kDescription = {
    "Coverage", "Weather_Sub_Coverage", "Sub_Coverage", kWeather_Sub_Coverage, true, true,
    kCoverageAttributes, {}, &CreateElement<&F::CreateWeather_Sub_Coverage>};
const ElementDescription Weather_Sub_Object::kDescription = {
    "Object", "Weather_Sub_Object", "Sub_Object", kWeather_Sub_Object, true, true,
    kObjectAttributes, {}, &CreateElement<&F::CreateWeather_Sub_Object>};
const ElementDescription Weather_Sub_Period::kDescription = {
    "Period", "Weather_Sub_Period", "Period", kWeather_Sub_Period, true, true,
    kPeriodAttributes, {}, &CreateElement<&F::CreateWeather_Sub_Period>};
const ElementDescription Weather_Sub_TimeStep::kDescription = {
    "TimeStep", "Weather_Sub_TimeStep", "TimeStep", kWeather_Sub_TimeStep, true, true,
    kTimeStepAttributes, {}, &CreateElement<&F::CreateWeather_Sub_TimeStep>};
const ElementDescription Weather_Sub_Product::kDescription = {
    "Product", "Weather_Sub_Product", "Product", kWeather_Sub_Product, false, false,
    kProductAttributes, kProductChildren, &CreateElement<&F::CreateWeather_Sub_Product>};
const ElementDescription Weather_Sub::kDescription = {
    "Weather_Subscription", "Weather_Sub", "Weather_Subscription", kWeather_Sub, false, false,
    {}, kSubChildren, &CreateElement<&F::CreateWeather_Sub>};
// The first string is the tag name without its bracket. The same name is spelled out in the root
// parser and, cut into pieces, in ParseAnyDocument, so a rename has to reach all three.
const ElementDescription Weather_Sub_Main::kDescription = {
    "Saved_Weather_Download_Subscription", "Weather_Sub_Main", "Saved_Weather_Download_Subscription",
    kWeather_Sub_Main, false, false, kMainAttributes, kMainChildren,
    &CreateElement<&F::CreateWeather_Sub_Main>};

Weather_Sub_Coverage::Weather_Sub_Coverage() : WeatherElement(kDescription) {}
Weather_Sub_Object::Weather_Sub_Object() : WeatherElement(kDescription) {}
Weather_Sub_Period::Weather_Sub_Period() : WeatherElement(kDescription) {}
Weather_Sub_TimeStep::Weather_Sub_TimeStep() : WeatherElement(kDescription) {}
Weather_Sub_Product::Weather_Sub_Product() : WeatherElement(kDescription) {}
Weather_Sub::Weather_Sub() : WeatherElement(kDescription) {}
Weather_Sub_Main::Weather_Sub_Main() : WeatherRootElement(kDescription) {}

}  // namespace korvan::xmlb::weather
