#include "mainwindow/links/weather/RouteWeatherRefresh.h"

#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

void RefreshWeatherWindowRoutes()
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (window && window->isVisible()) window->UpdateRouteWeather();
}

}  // namespace korvan::mainwindow
