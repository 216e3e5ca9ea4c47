#pragma once
// The weather the stand-in routing service gives a leg: at the leg's start position and time,
// in the units of the routing messages (knots, degrees the wind and waves come from, metres,
// seconds, hectopascals, millimetres, degrees Celsius). Either a built-in field that changes
// smoothly with position and time, or a GRIB forecast read through the chart engine's weather
// component (its point values), the built-in field filling what the forecast lacks.

#include <filesystem>
#include <memory>
#include <string>

#include "routingformats/SWRoutingLeg.h"

namespace korvan::routingsvc {

struct LegPlace {
    double latDeg = 0, lonDeg = 0;
    double dateTime = 0;  // days since 1899-12-30, UTC
};

class LegWeatherSource {
public:
    virtual ~LegWeatherSource() = default;
    // Every member of `out` set with its flag.
    virtual void WeatherAt(const LegPlace& place, routingformats::SWRouting::Weather& out) = 0;
};

// Wind 15..45 kn turning with longitude and time, waves from the wind, the other values
// steady: the same place and time always give the same weather.
std::unique_ptr<LegWeatherSource> BuiltInWeather();

// The forecast's wind and pressure where it has them; throws std::runtime_error when the file
// cannot be loaded.
std::unique_ptr<LegWeatherSource> GribWeather(const std::filesystem::path& gribFile);

}  // namespace korvan::routingsvc
