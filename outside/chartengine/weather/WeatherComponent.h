#pragma once
// Making the weather component's objects, as the chart engine's class registry would: the
// weather layer (which also registers the layer's presentation under its topic in the
// engine's registry keys, so that the chart manager opens it), the conditions interpreter and
// the route analyser. Platform.ini [Outside] weather = off takes the component away: every
// creation answers REGDB_E_CLASSNOTREG.

#include <memory>

#include "outside/chartengine/weather/ConditionsInterpreter.h"
#include "outside/chartengine/weather/RouteAnalyzer.h"
#include "outside/chartengine/weather/WeatherLayer.h"

namespace ce::weather {

inline constexpr const char* kWeatherLayerClass = "{23038BC5-A41F-4B6E-B4FE-59A5C75B023F}";
inline constexpr const char* kConditionsInterpreterClass = "{0EBA66FE-D8ED-4D3C-8E56-D22E90F02FB0}";
inline constexpr const char* kRouteAnalyzerClass = "{A87C9757-1736-4790-B435-E9C798F500AA}";
// The name of the layer's presentation library under kWeatherTopic.
inline constexpr const char* kWeatherPresentation = "Weather";

HRESULT CreateWeatherLayer(std::shared_ptr<WeatherGeoDatabase>& out);
HRESULT CreateConditionsInterpreter(std::shared_ptr<ConditionsInterpreter>& out);
HRESULT CreateRouteAnalyzer(std::shared_ptr<RouteAnalyzer>& out);

}  // namespace ce::weather
