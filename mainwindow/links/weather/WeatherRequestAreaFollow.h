#pragma once
// The weather window's download area follows the main chart window while the request set-up
// sheet of its Data page is open.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// After a change of the main chart view, with the area it now shows.
void FollowChartWithWeatherRequestArea(const TForm1& form, const ce::GeoRect& chartArea);

}  // namespace korvan::mainwindow
