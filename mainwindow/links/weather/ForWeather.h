#pragma once
// The weather overlay for the chart views and the chart manager: the main view's drawings take
// the weather layer's query while the overlay is shown, and the chart manager opens the weather
// presentation with the chart's. Both ask the window's weather manager at each use: none before
// it is made, none once it is gone, so views and chart manager may outlive it.

#include "weather/WeatherForViews.h"

namespace korvan::mainwindow {

class TForm1;

class WeatherOfWindow final : public weather::WeatherForViews {
public:
    explicit WeatherOfWindow(const TForm1& form);
};

}  // namespace korvan::mainwindow
