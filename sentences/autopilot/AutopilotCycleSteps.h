#pragma once
// The autopilot and route controller steps of the periodic output cycle: they read the cycle's
// output state and the published autopilot state, build the sentences and write them to the
// autopilot port, the route controller's port, or through the track-control delivery.

#include "sentences/autopilot/AutopilotState.h"
#include "sentences/output/OutputCycle.h"

namespace korvan::sentences {

// Port index `port` has a line (and, with `needPolled`, is in use).
bool PortUsable(const OutputSettings& settings, int port, bool needPolled);

// The steering inputs of one cycle from the two published states.
SteeringInputs SteeringInputsOf(const CycleContext& cycle, const AutopilotState& autopilot);
TrackControlContext TrackControlContextOf(const CycleContext& cycle, const AutopilotState& autopilot);

// After APB while the primary route is followed (the APB is in the cycle's text).
void AutopilotSteeringStep(CycleContext& cycle);
// In place of the steering when no route is followed: the FAP-3000's heading hold or echo.
void AutopilotHeadingEchoStep(CycleContext& cycle);
// Step 4: the route controller's output.
void RouteControllerStep(CycleContext& cycle);

// Registers the three steps with the output cycle (called once at start-up).
void RegisterAutopilotCycleSteps();

// The steering memory kept by the output thread (tests).
EmriSteeringMemory& AutopilotSteeringMemory();

}  // namespace korvan::sentences
