/*
 * Answers with the weather manager's layer id, or with nothing while that manager is missing or
 * not initialised; no answer is kept between calls.
 */
#include "mainwindow/links/chartmanager/ForWeatherTopic.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/managers/StandInManagers.h"

namespace korvan::mainwindow {

std::optional<std::string> WeatherTopicOfWindow::WeatherLayerTopic() const
{
    const StandInWeatherManager* weather = form_.WeatherManager.get();
    if (weather == nullptr || !weather->IsInitialised()) return std::nullopt;
    return weather->GetLayerId();
}

}  // namespace korvan::mainwindow
