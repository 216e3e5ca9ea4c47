#pragma once
// The autopilot pause: the short countdown (sentences::RouteChangeCountdown, seconds) that a
// route swap, delete, undo or waypoint change starts, and that a type-4 autopilot dropping out
// of a requested track mode starts. While it runs the autopilot is not offered the track again,
// and with a type-4 autopilot under route monitoring the route bar's changing buttons wait.
// The once-a-second tick counts it down to 0; the output cycle counts its last two steps down
// too, so both go through the atomic.

#include <atomic>
#include <cstdint>

namespace korvan::mainwindow::loop {

// One second: a countdown above 0 goes down by one; 0 and below stay.
void CountDownAutopilotPause(std::atomic<int32_t>& countdown);

// The route bar's changing buttons wait: autopilot type 4 (tc_ap_type), route monitoring on and
// the countdown above 0.
bool AutopilotPauseHoldsRouteChanges(int autopilotType, bool routeMonitoring, int32_t countdown);

}  // namespace korvan::mainwindow::loop
