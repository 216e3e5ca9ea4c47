#pragma once
// A small RTZ route of three waypoints for the tests of the route windows.

namespace korvan::objects::test {

inline const char* const kBayApproachRtz =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"Bay approach\"/>\n<waypoints>\n"
    "<defaultWaypoint radius=\"0.5\"><leg portsideXTD=\"0.1\" starboardXTD=\"0.1\" planSpeedMax=\"10\"/></defaultWaypoint>\n"
    "<waypoint id=\"1\"><position lat=\"45.0\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"45.1666667\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"3\"><position lat=\"45.1666667\" lon=\"10.2357\"/></waypoint>\n"
    "</waypoints></route>\n";

}  // namespace korvan::objects::test
