#include "mainwindow/managers/StandInManagers.h"

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void StandInTideManager::Init(const std::string& mainWindowTitle)
{
    win::LogError("TTManager::Init", "no tide prediction server on this system: tides are off (window \"" +
                                         mainWindowTitle + "\")");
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
