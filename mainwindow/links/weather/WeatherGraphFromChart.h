#pragma once
// The weather window's graph page fed by the chart: the values at the chart cursor in its
// parameter grid (and the cursor's graph with source "Cursor Pos"), the clicked position or the
// chart's new centre as its "Map Center" graph, and the own ship's graph with "Vessel Pos" on
// every pass of the 100 ms timer; the route graph after the route editor recomputed the route.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

void WeatherGraphChartMouseMove(const TForm1& form, const ce::GeoPoint& cursor);
// A left click on the chart at a position.
void WeatherGraphChartClick(const TForm1& form, const ce::GeoPoint& clicked);
// A press on the main or the overview chart, and its release: when the chart's centre moved in
// between (dragged, or moved from the overview chart), the new centre is the graph's position.
void WeatherGraphChartPressed(const TForm1& form);
void WeatherGraphChartReleased(const TForm1& form);
void WeatherGraphTenthSecond(const TForm1& form);
// The route editor recomputes the route: before, the graph page's departures are taken; after,
// the graph shows the edited route (1 the primary, 2 the secondary).
void WeatherGraphBeforeRouteUpdate();
void WeatherGraphAfterRouteUpdate(int route);

}  // namespace korvan::mainwindow
