#pragma once
// One track-control command to the autopilot, built from the state the output threads last
// published; nothing before the first publication.

#include "mainwindow/trackcontrol/TrackControlRequest.h"

namespace korvan::mainwindow::trackcontrol {

void SendToAutopilot(const AutopilotCommand& command);

}  // namespace korvan::mainwindow::trackcontrol
