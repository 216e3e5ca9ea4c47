/*
 * Reads leg values from a route by slot and formats short texts for the sentence builders. The
 * limit, radius and course getters go through RouteSlot, so a slot such as current - 1 needs no
 * range check by the caller.
 */
#include "sentences/autopilot/AutopilotRoute.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace korvan::sentences {

const OutputWaypoint& RouteSlot(const OutputRoute& route, int slot) {
    // Static, because the caller gets a reference that must outlive this call.
    static const OutputWaypoint none{};
    return slot >= 0 && slot < int(route.waypoints.size()) ? route.waypoints[std::size_t(slot)] : none;
}

double RouteXtdNm(const OutputRoute& route, int slot) {
    const int v = RouteSlot(route, slot).xtd;
    // The waypoint's value and the default are both in hundredths, so 25 gives 0.25 NM.
    return (v != 0 ? v : route.defaultXtd) * 0.01;
}

double RouteTurnRadiusNm(const OutputRoute& route, int slot) {
    const int v = RouteSlot(route, slot).turnRadius;
    return (v != 0 ? v : route.defaultRadius) * 0.01;
}

double RouteLegCourseDeg(const OutputRoute& route, int slot) { return RouteSlot(route, slot).legCourse; }

std::string CrossTrackNmText(const OutputRoute& route) {
    if (route.current <= 0) return "0.000,R";
    char text[40];
    std::snprintf(text, sizeof text, "%5.3f,%s", std::fabs(route.crossTrackErrorNm),
                  route.crossTrackErrorNm < 0 ? "L" : "R");
    return text;
}

std::string FormatText(const char* format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace korvan::sentences
