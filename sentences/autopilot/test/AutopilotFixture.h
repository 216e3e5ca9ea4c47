#pragma once
// A three-waypoint route and a sentence framer for the autopilot sentence tests.

#include <cstdio>
#include <string>

#include "outside/chartengine/geo/Units.h"
#include "sentences/output/OutputState.h"

namespace korvan::sentences::test {

// The sentence with "*hh" CR LF, worked out here independently of the code under test.
inline std::string Nmea(const std::string& body) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return body + tail;
}

inline OutputWaypoint Waypoint(double latDeg, double lonDeg, uint16_t xtd, uint16_t radius, double legCourse) {
    OutputWaypoint wp;
    wp.position = {ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)};
    wp.xtd = xtd;
    wp.turnRadius = radius;
    wp.legCourse = legCourse;
    return wp;
}

// 54°30'N 10°15'E (own limits 0: defaults 0.20 NM, 0.50 NM), 59°59.9997'S 0°30'W (0.35 NM,
// 1.20 NM), 1°N 179°E; heading to the second waypoint, 0.1234 NM left of the track.
inline OutputRoute ThreeWaypointRoute() {
    OutputRoute r;
    r.routeId = 7;
    r.defaultXtd = 20;
    r.defaultRadius = 50;
    r.waypoints = {Waypoint(54.5, 10.25, 0, 0, 40.0), Waypoint(-(59.0 + 59.9997 / 60.0), -0.5, 35, 120, 95.0),
                   Waypoint(1.0, 179.0, 0, 0, 0.0)};
    r.count = 3;
    r.current = 1;
    r.crossTrackErrorNm = -0.1234;
    return r;
}

}  // namespace korvan::sentences::test
