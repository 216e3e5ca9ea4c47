#include "mainwindow/links/weather/RouteWeatherRefresh.h"

#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

void RefreshWeatherWindowRoutes()
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!window || !window->isVisible()) return;
    window->UpdateRouteWeather();
    // A route graph shows the route as it now is.
    if (window->GraphPageActive && window->GraphSource > 2) window->cmbGraphTypeChange(nullptr);
}

}  // namespace korvan::mainwindow
