#pragma once
// The weather window's download area drawn on the chart with the chart's two-corner area
// selection: the rectangle follows the pointer after the first corner and the second corner
// ends the selection. The first corner is taken only inside the chosen model's coverage; the
// second stays inside it, and the area within the largest one a request of the model may cover.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// A first corner outside the model's coverage starts no area.
bool WeatherAreaMayStartAt(const ce::GeoPoint& first);
// The pointer moved after the first corner.
void WeatherAreaCornerFollows(TForm1& form, const ce::GeoPoint& first, const ce::GeoPoint& pointer);
// The second corner clicked: the area taken and the selection ended.
void WeatherAreaCornersClicked(TForm1& form, const ce::GeoPoint& first, const ce::GeoPoint& second);

}  // namespace korvan::mainwindow
