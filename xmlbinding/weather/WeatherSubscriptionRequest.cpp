#include "xmlbinding/weather/WeatherSubscriptionRequest.h"

#include "xmlbinding/weather/WeatherSpecs.h"

namespace korvan::xmlb::weather {

using namespace specs;
using F = WeatherxmlFactory;
using S = Weather_Sub_Req_Main;

namespace {

constexpr AttributeSpec kAttributes[] = {
    FlaggedInt<&S::DCAM_State, &S::hasDCAM_State>("DCAM_State"),
    FlaggedInt<&S::Percentage, &S::hasPercentage>("Percentage"),
    Text<&S::Error>("Error"),
    Text<&S::xmlnsXsi>("xmlns:xsi"),
    Text<&S::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

}  // namespace

const ElementSpec Weather_Sub_Req_Main::kSpec = {
    "Subscription", "Weather_Sub_Req_Main", "Subscription", kWeather_Sub_Req_Main, true, true,
    kAttributes, {}, &CreateElement<&F::CreateWeather_Sub_Req_Main>};

Weather_Sub_Req_Main::Weather_Sub_Req_Main() : WeatherRootElement(kSpec) {}

}  // namespace korvan::xmlb::weather
