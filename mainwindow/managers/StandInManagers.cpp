#include "mainwindow/managers/StandInManagers.h"

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void StandInTideManager::Init(const std::string& mainWindowTitle)
{
    win::LogError("TTManager::Init", "no tide prediction server on this system: tides are off (window \"" +
                                         mainWindowTitle + "\")");
}

StandInWeatherManager::StandInWeatherManager()
{
    win::LogError("WeatherManager2", "no weather overlay component on this system: no weather is drawn");
}

int32_t StandInWeatherManager::Init(chartview::MapView*)
{
    initialised_ = true;
    return 0;
}

}  // namespace korvan::mainwindow
