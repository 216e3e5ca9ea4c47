// The route weather of the weather window: both routes sampled every 15 minutes of the voyage
// within the loaded forecast and the alarm conditions' verdict at each point.

#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::weather {

namespace {

// The route weather covers at most this much of the forecast from its start.
constexpr double kRouteWeatherDays = 10.0;

}  // namespace

void TWeatherDlg2::UpdateRouteWeather()
{
    WeatherManager2* manager = WeatherManagerInstance;
    MainWindowForWeatherWindow* main = MainWindow();
    if (!manager || !main || !manager->IsDataLoaded()) return;
    double start = 0, end = 0;
    if (manager->GetStartTime(&start) < 0 || manager->GetEndTime(&end) < 0) return;
    if (end - start > kRouteWeatherDays) end = start + kRouteWeatherDays;
    if (main->GetRouteWeatherPoints(Route1WeatherPoints, 1, start, end) <= 0) Route1WeatherPoints.clear();
    if (main->GetRouteWeatherPoints(Route2WeatherPoints, 2, start, end) <= 0) Route2WeatherPoints.clear();
    if (!Route1WeatherPoints.empty()) manager->AnalyzeRoute(&Route1WeatherPoints);
    if (!Route2WeatherPoints.empty()) manager->AnalyzeRoute(&Route2WeatherPoints);
}

}  // namespace korvan::weather
