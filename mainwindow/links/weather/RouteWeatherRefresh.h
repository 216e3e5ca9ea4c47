#pragma once
// The weather window's route weather follows the route commands (select, delete, draw and
// continue drawing) while the window shows, and so does the route graph of its graph page.

namespace korvan::mainwindow {

void RefreshWeatherWindowRoutes();

}  // namespace korvan::mainwindow
