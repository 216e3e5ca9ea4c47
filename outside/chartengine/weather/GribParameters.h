#pragma once
// Which GRIB parameters the weather layer shows, by the numbers of the message itself (GRIB 2:
// discipline, category and number of WMO code table 4.2; GRIB 1: the parameter of WMO table 2,
// or of the ECMWF local tables 128 and 140): the class and component each gives, the group of
// parameters that make one source together (the two 10 m wind components), the rank among the
// sources of a class (0 first: mean sea level pressure before surface pressure, wind near the
// surface before wind aloft) and the factor to the base unit (metres of water to millimetres,
// fractions to percent).

#include <cstdint>
#include <optional>
#include <string>

#include "outside/chartengine/weather/Forecast.h"

namespace ce::weather {

struct ParameterCode {
    long edition = 2;
    long table = 0;     // GRIB 2: discipline; GRIB 1: table2Version
    long category = 0;  // GRIB 2 only
    long number = 0;    // GRIB 2: parameterNumber; GRIB 1: indicatorOfParameter
    long levelType = 0; // GRIB 2: typeOfFirstFixedSurface; GRIB 1: indicatorOfTypeOfLevel
    std::string text() const;  // "10/0/3" or "128:165"
};

struct ParameterUse {
    WeatherClass weatherClass = kNoClass;
    ComponentKind kind = ComponentKind::Scalar;
    int32_t attribute = 0;
    int32_t group = 0;  // parameters of one group and one level make one source
    int32_t rank = 0;   // lower is preferred; a level away from the sea surface adds to it
    double factor = 1;  // to the base unit
};

// The use of a parameter; none for one the layer does not show.
std::optional<ParameterUse> parameterUse(const ParameterCode& code);

}  // namespace ce::weather
