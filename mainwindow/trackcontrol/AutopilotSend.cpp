/*
 * Builds the context of a track-control command from the published output and autopilot states and
 * hands both to the track-control output. The two public overloads end in Send and differ in whose
 * route is used: the published one or the caller's.
 */
#include "mainwindow/trackcontrol/AutopilotSend.h"

#include <memory>

#include "sentences/autopilot/AutopilotCycleSteps.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/output/OutputState.h"

namespace korvan::mainwindow::trackcontrol {

namespace {

constexpr int kAutopilotSensorSlot = 29;

void Send(const AutopilotCommand& command, const sentences::OutputRoute* route)
{
    // Holding the shared pointers keeps both states alive until the output call returns;
    // context.route may point into the first.
    const std::shared_ptr<const sentences::OutputState> state = sentences::CurrentOutputState();
    const std::shared_ptr<const sentences::AutopilotState> autopilot = sentences::CurrentAutopilotState();
    if (!state) return;
    sentences::TrackControlContext context;
    context.tcApType = state->settings.tcApType;
    context.autopilotPortUsable =
        sentences::PortUsable(state->settings, state->settings.slotPort[kAutopilotSensorSlot], true);
    // Without an autopilot state the certification code and own position keep the context's
    // defaults.
    if (autopilot) {
        context.certificationCode = autopilot->certificationCode;
        context.ownPosition = autopilot->ownPosition;
    }
    context.route = route != nullptr ? route : &state->route;
    sentences::TrackControlOutput(context, command.kind, command.letter, command.value);
}

}  // namespace

// Sends one command with the state the output threads last published.
void SendToAutopilot(const AutopilotCommand& command) { Send(command, nullptr); }

void SendToAutopilot(const AutopilotCommand& command, const sentences::OutputRoute& route) { Send(command, &route); }

sentences::OutputRoute RouteNow(int32_t toWaypoint)
{
    sentences::OutputRoute route;
    sentences::CaptureOutputRoute(route);
    // The caller's to-waypoint replaces whatever current waypoint was captured.
    route.current = toWaypoint;
    return route;
}

}  // namespace korvan::mainwindow::trackcontrol
