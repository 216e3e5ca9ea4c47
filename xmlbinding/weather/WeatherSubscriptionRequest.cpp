/*
 * Binds the subscription request, a single root element without children, by one attribute table
 * and one description that its constructor passes to the base.
 */
#include "xmlbinding/weather/WeatherSubscriptionRequest.h"

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using F = WeatherxmlFactory;
using S = Weather_Sub_Req_Main;

namespace {

// FlaggedInt takes the number and its flag as a pair, so code that fills Percentage must set
// hasPercentage as well.
constexpr AttributeDescription kAttributes[] = {
    FlaggedInt<&S::DCAM_State, &S::hasDCAM_State>("DCAM_State"),
    FlaggedInt<&S::Percentage, &S::hasPercentage>("Percentage"),
    Text<&S::Error>("Error"),
    Text<&S::xmlnsXsi>("xmlns:xsi"),
    Text<&S::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

}  // namespace

const ElementDescription Weather_Sub_Req_Main::kDescription = {
    "Subscription", "Weather_Sub_Req_Main", "Subscription", kWeather_Sub_Req_Main, true, true,
    kAttributes, {}, &CreateElement<&F::CreateWeather_Sub_Req_Main>};

Weather_Sub_Req_Main::Weather_Sub_Req_Main() : WeatherRootElement(kDescription) {}

}  // namespace korvan::xmlb::weather
