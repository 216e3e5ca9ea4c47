#pragma once
// One point of a planned route at which the weather is asked: where the ship will be and when,
// from the route editor's reckoning along the legs, and the verdict of the weather alarm
// conditions there once the weather manager has analysed the route.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

struct TWRoutePoint {
    double Time = 0;          // date-time (days since 30 December 1899), PC clock
    ce::GeoPoint Position{};  // geodesy library units
    double Speed = 0;         // kn; 0 while stopped
    double Course = 0;        // degrees
    int32_t AlarmResult = 0;  // the route analyser's verdict; 0 until analysed
};

}  // namespace korvan::core
