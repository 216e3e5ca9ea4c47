#pragma once
// The route file the started-window tests give the route library: ten miles north from 45 N
// 10 E, then about ten miles east, with a 0.5 NM turn radius and a 0.1 NM corridor.

namespace korvan::mainwindow::test {

inline constexpr const char* kDemoRoute =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"Demo north east\"/>\n<waypoints>\n"
    "<defaultWaypoint radius=\"0.5\"><leg portsideXTD=\"0.1\" starboardXTD=\"0.1\" planSpeedMax=\"10\"/></defaultWaypoint>\n"
    "<waypoint id=\"1\"><position lat=\"45.0\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"45.1666667\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"3\"><position lat=\"45.1666667\" lon=\"10.2357\"/></waypoint>\n"
    "</waypoints></route>\n";

}  // namespace korvan::mainwindow::test
