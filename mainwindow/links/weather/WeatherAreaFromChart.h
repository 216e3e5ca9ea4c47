#pragma once
// The weather window's download area drawn on the chart with the chart's two-corner area
// selection: the rectangle follows the pointer after the first corner and the second corner
// ends the selection. Both corners stay inside the chosen model's coverage, and the area within
// the largest one a request of the model may cover.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// The pointer moved after the first corner.
void WeatherAreaCornerFollows(TForm1& form, const ce::GeoPoint& first, const ce::GeoPoint& pointer);
// The second corner clicked: the area taken and the selection ended.
void WeatherAreaCornersClicked(TForm1& form, const ce::GeoPoint& first, const ce::GeoPoint& second);

}  // namespace korvan::mainwindow
