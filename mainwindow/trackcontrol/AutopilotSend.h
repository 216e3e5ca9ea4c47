#pragma once
// One track-control command to the autopilot, built from the state the output threads last
// published; nothing before the first publication.

#include <cstdint>

#include "mainwindow/trackcontrol/TrackControlRequest.h"

namespace korvan::sentences {
struct OutputRoute;
}

namespace korvan::mainwindow::trackcontrol {

void SendToAutopilot(const AutopilotCommand& command);
// The same with the route as it stands now, for a command about a leg the output threads have
// not yet published (the cross-track limit at activation and after a waypoint advance).
void SendToAutopilot(const AutopilotCommand& command, const sentences::OutputRoute& route);

// The route and to-waypoint of route monitoring now, as the track-control commands read them.
sentences::OutputRoute RouteNow(int32_t toWaypoint);

}  // namespace korvan::mainwindow::trackcontrol
