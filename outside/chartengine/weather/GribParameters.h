#pragma once
// Which GRIB parameters the weather layer shows, by their ecCodes short names: the class and
// the component each gives, the group of parameters that make one source together (the two
// 10 m wind components), the rank among the sources of a class (0 first: mean sea level
// pressure before surface pressure, 10 m wind before wind aloft), and the factor to the base
// unit where a message's unit asks for one.

#include <cstdint>
#include <optional>
#include <string_view>

#include "outside/chartengine/weather/Forecast.h"

namespace ce::weather {

struct ParameterUse {
    WeatherClass weatherClass = kNoClass;
    ComponentKind kind = ComponentKind::Scalar;
    int32_t attribute = 0;
    int32_t group = 0;  // parameters of one group and one level make one source
    int32_t rank = 0;   // lower is preferred; a level away from the surface adds to it
};

// The use of a parameter (ecCodes short name) on a level type; none for one the layer does not
// show.
std::optional<ParameterUse> parameterUse(std::string_view shortName, std::string_view typeOfLevel);

// The factor that brings a message's values to the base unit of the use, from the message's
// unit text: metres of water to millimetres, fractions to percent; 1 otherwise.
double baseUnitFactor(const ParameterUse& use, std::string_view units);

}  // namespace ce::weather
