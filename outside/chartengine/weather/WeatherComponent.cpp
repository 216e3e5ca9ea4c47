/*
 * Creates the component's three objects, each behind the same check of the platform settings. Each
 * function empties its output first, so a failed call leaves no older object there. Only the
 * weather layer needs a registration as well.
 */
#include "outside/chartengine/weather/WeatherComponent.h"

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

namespace ce::weather {

namespace {

bool componentPresent()
{
    const std::string setting = korvan::win::LoadPlatformSettings().Outside("weather", "on");
    // Only the exact text "off" counts; a missing setting reads as "on", and other text leaves the
    // component present.
    if (setting == "off") {
        korvan::win::LogError("WeatherComponent", "the weather component is off ([Outside] weather = off)");
        return false;
    }
    return true;
}

}  // namespace

HRESULT CreateWeatherLayer(std::shared_ptr<WeatherGeoDatabase>& out)
{
    out.reset();
    if (!componentPresent()) return korvan::win::REGDB_E_CLASSNOTREG;
    // Done before the layer is made, so a failed registration returns with out still null. Only
    // negative codes count as failure.
    if (const HRESULT hr = EngineInstall::registerPresentation(kWeatherTopic, kWeatherPresentation); hr < 0) return hr;
    out = std::make_shared<WeatherLayer>();
    return korvan::win::S_OK;
}

HRESULT CreateConditionsInterpreter(std::shared_ptr<ConditionsInterpreter>& out)
{
    out.reset();
    if (!componentPresent()) return korvan::win::REGDB_E_CLASSNOTREG;
    out = std::make_shared<ConditionsInterpreter>();
    return korvan::win::S_OK;
}

HRESULT CreateRouteAnalyzer(std::shared_ptr<RouteAnalyzer>& out)
{
    out.reset();
    if (!componentPresent()) return korvan::win::REGDB_E_CLASSNOTREG;
    out = std::make_shared<RouteAnalyzer>();
    return korvan::win::S_OK;
}

}  // namespace ce::weather
