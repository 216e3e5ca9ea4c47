#pragma once
// One point of a planned route at which the weather is asked: where the ship will be and when,
// from the route editor's reckoning along the legs, and the verdict of the weather alarm
// conditions there once the weather manager has analysed the route.

#include <cstdint>

namespace korvan::core {

struct TWRoutePoint {
    double time = 0;          // date-time (days since 30 December 1899), PC clock
    int32_t lon = 0;          // geodesy library units
    int32_t lat = 0;
    double speed = 0;         // kn; 0 while stopped
    double course = 0;        // degrees
    int32_t AlarmResult = 0;  // the route analyser's verdict; 0 until analysed
};

}  // namespace korvan::core
