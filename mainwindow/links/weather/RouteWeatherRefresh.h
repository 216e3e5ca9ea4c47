#pragma once
// The weather window's route weather follows the route commands (select, delete, draw and
// continue drawing) while the window shows.

namespace korvan::mainwindow {

void RefreshWeatherWindowRoutes();

}  // namespace korvan::mainwindow
