/*
 * Construction writes one error line to the log, and the later calls merely record that they ran
 * or what they were given, so callers need no special case; Init never touches the view pointer,
 * and null is accepted.
 */
#include "mainwindow/managers/StandInManagers.h"

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

StandInWeatherManager::StandInWeatherManager()
{
    win::LogError("WeatherManager2", "no weather overlay component on this system: no weather is drawn");
}

int32_t StandInWeatherManager::Init(chartview::MapView*)
{
    initialised_ = true;
    return 0;
}

StandInWeatherDownload::StandInWeatherDownload()
{
    win::LogError("WeatherDLManager", "no weather data service on this system: no forecasts are downloaded");
}

void StandInWeatherDownload::SetProduct(std::string name, std::string version)
{
    productName_ = std::move(name);
    productVersion_ = std::move(version);
}

void StandInWeatherDownload::Close() { closed_ = true; }

}  // namespace korvan::mainwindow
