#pragma once
// The wheel-over distance shown while a route-data autopilot steers the track: its reported
// distance to its wheel-over point, less the distance from the current waypoint to where its turn
// begins.

namespace korvan::mainwindow::trackcontrol {

// [MenuSetup] wol_dist in hundredths of a nautical mile from the autopilot's distance to its
// wheel-over point (whole metres) and the current waypoint's wheel-over distance (metres): -1
// (no wheel-over mark) when the reported distance is below 1, does not exceed the waypoint's, or
// a turn is in progress.
int WheelOverFromAutopilot(int reportedMetres, double waypointWheelOverMetres, bool turnInProgress);

}  // namespace korvan::mainwindow::trackcontrol
