#pragma once
// Leg values of the primary route as the autopilot sentences use them: a waypoint's own limit
// or radius, or the route's default when it is 0. A slot outside the route reads as 0 (default).

#include <string>

#include "sentences/output/OutputState.h"

namespace korvan::sentences {

const OutputWaypoint& RouteSlot(const OutputRoute& route, int slot);
double RouteXtdNm(const OutputRoute& route, int slot);
double RouteTurnRadiusNm(const OutputRoute& route, int slot);
double RouteLegCourseDeg(const OutputRoute& route, int slot);

// Cross-track error of the route sentences: "%5.3f,L|R" in NM, or "0.000,R" before the first leg.
std::string CrossTrackNmText(const OutputRoute& route);

// printf into a string (sentence texts of up to 199 characters).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace korvan::sentences
