#pragma once
// Between OLE automation dates (the weather component's times) and the program's date-times
// (the same day count): whole seconds only, as the system's conversions keep them. A value the
// calendar cannot hold (before year 100, after 9999, not a number) throws std::range_error,
// which the weather operations answer with E_UNEXPECTED, but for the points of a route: such a
// point is asked at no time, which the component answers with no value, so that one bad point
// leaves only itself without weather and verdict; those points are counted in the log.

#include <string_view>
#include <vector>

#include "core/route/RouteWeatherPoint.h"

namespace korvan::weather {

double VariantTimeToDateTime(double oleDate);
double DateTimeToVariantTime(double dateTime);

// A route point's time in the component's time; NaN for a time the calendar cannot hold.
double RoutePointVariantTime(double dateTime);
// Logs, for `operation`, how many of the points have a time the calendar cannot hold; nothing
// when none has.
void LogPointsWithoutTime(std::string_view operation, const std::vector<core::TWRoutePoint>& points);

}  // namespace korvan::weather
