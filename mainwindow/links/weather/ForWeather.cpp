#include "mainwindow/links/weather/ForWeather.h"

#include "mainwindow/TForm1.h"
#include "weather/WeatherManager2.h"

namespace korvan::mainwindow {

WeatherOfWindow::WeatherOfWindow(const TForm1& form) : weather::WeatherForViews([&form] { return form.WeatherManager.get(); }) {}

}  // namespace korvan::mainwindow
