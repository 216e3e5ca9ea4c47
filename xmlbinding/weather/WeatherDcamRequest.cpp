/*
 * Binds the DCAM request classes to the generic reading, writing and cloning code of
 * WeatherElement through tables of attributes and children and one description per class. Nothing
 * is parsed here: each constructor hands its description to the base class, which works from it.
 * The position of a row in a child table is the slot number the accessors in the class declaration
 * use, so the two must change together.
 */
#include "xmlbinding/weather/WeatherDcamRequest.h"

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;
using R = Weather_Req_SentRequest;

namespace {

constexpr AttributeDescription kObjectAttributes[] = {Int<&Weather_Req_Object::id>("id", M)};


// With both SendTime and id missing, SendTime is the one reported, since it stands first. A
// SendTime of 0 is still written because it is mandatory, while an absent Error is left out.
constexpr AttributeDescription kRequestAttributes[] = {
    FlaggedInt<&R::Percentage, &R::hasPercentage>("Percentage"),
    FlaggedInt<&R::RequestID, &R::hasRequestID>("RequestID"),
    Text<&R::Error>("Error"),
    FlaggedInt<&R::DCAM_State, &R::hasDCAM_State>("DCAM_State"),
    Real<&R::SendTime>("SendTime", M),
    FlaggedReal<&R::StartDate, &R::hasStartDate>("StartDate"),
    FlaggedReal<&R::ScheduledTime, &R::hasScheduledTime>("ScheduledTime"),
    Text<&R::id>("id", M),
};

constexpr ChildDescription kRequestChildren[] = {
    {"<SentProduct", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Req_SentProduct>},
};

constexpr AttributeDescription kMainAttributes[] = {
    Text<&Weather_Req_Main::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_Req_Main::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

// A second request is met where the end tag of the root is expected, so reading fails there.
constexpr ChildDescription kMainChildren[] = {
    {"<SentRequest", ChildKind::Single, 1, &AcceptChild<&A::AcceptWeather_Req_SentRequest>},
};

}  // namespace

// The rows point at members of the common base class, so they fit each product class derived from
// it.
const AttributeDescription kRequestedProductAttributes[3] = {
    Int<&Weather_Req_ProductContent::Period>("Period", M),
    Int<&Weather_Req_ProductContent::TimeStep>("TimeStep", M),
    Int<&Weather_Req_ProductContent::id>("id", M),
};

// Coverage is slot 0 and Object slot 1; an Object placed before the Coverage makes reading fail.
const ChildDescription kRequestedProductChildren[2] = {
    {"<Coverage", ChildKind::Single, 1, &AcceptChild<&A::AcceptWeather_Req_Coverage>},
    {"<Object", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Req_Object>},
};

// The two true values let "/>" end the element when read and make it the written form; the other
// classes here need an end tag.
const ElementDescription Weather_Req_Object::kDescription = {
    "Object", "Weather_Req_Object", "Req_Object", kWeather_Req_Object, true, true,
    kObjectAttributes, {}, &CreateElement<&F::CreateWeather_Req_Object>};
const ElementDescription Weather_Req_SentProduct::kDescription = {
    "SentProduct", "Weather_Req_SentProduct", "SentProduct", kWeather_Req_SentProduct, false, false,
    kRequestedProductAttributes, kRequestedProductChildren, &CreateElement<&F::CreateWeather_Req_SentProduct>};
const ElementDescription Weather_Req_SentRequest::kDescription = {
    "SentRequest", "Weather_Req_SentRequest", "SentRequest", kWeather_Req_SentRequest, false, false,
    kRequestAttributes, kRequestChildren, &CreateElement<&F::CreateWeather_Req_SentRequest>};
const ElementDescription Weather_Req_Main::kDescription = {
    "DCAM_Requests", "Weather_Req_Main", "DCAM_Requests", kWeather_Req_Main, false, false,
    kMainAttributes, kMainChildren, &CreateElement<&F::CreateWeather_Req_Main>};

Weather_Req_Object::Weather_Req_Object() : WeatherElement(kDescription) {}
Weather_Req_SentProduct::Weather_Req_SentProduct() : Weather_Req_ProductContent(kDescription) {}
Weather_Req_SentRequest::Weather_Req_SentRequest() : WeatherElement(kDescription) {}
Weather_Req_Main::Weather_Req_Main() : WeatherRootElement(kDescription) {}

}  // namespace korvan::xmlb::weather
