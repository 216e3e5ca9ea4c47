#pragma once
// The stand-in routing service's answer to a request: the requested route evaluated leg by
// leg at the requested speed (the leg's own speed, else the route's, else 12 kn) from the
// departure, each leg with its weather at its start and a plain fuel rate; for an optimising
// request each leg goes round a point 3 NM to starboard of its middle (a detour the service
// offers as optimised), and the route's name says "(optimized)". Positions in degrees.

#include <memory>
#include <string>

#include "routingformats/SWRoutingRequest.h"
#include "routingformats/SWRoutingResponse.h"
#include "tools/routingsvc/LegWeather.h"

namespace korvan::routingsvc {

// Null for a request without a route of two waypoints or without a departure time.
std::unique_ptr<routingformats::SWRouting::Response> AnswerRequest(const routingformats::SWRouting::Request& request,
                                                                   LegWeatherSource& weather);

// "yyyy-mm-ddThh:mm:ss" of a date-time (days since 1899-12-30).
std::string IsoDateTime(double dateTime);

}  // namespace korvan::routingsvc
