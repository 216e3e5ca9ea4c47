/*
 * Turns the cycle's settings and navigation data, together with the current autopilot state, into
 * inputs for the sentence builders and sends what they return. RegisterAutopilotCycleSteps hooks
 * the three steps into the output cycle, which then calls them with its context. The two autopilot
 * steps share one steering memory, while the route controller step works with its own countdown
 * and sentence counter.
 */
#include "sentences/autopilot/AutopilotCycleSteps.h"

#include "sentences/autopilot/RouteControllerOutput.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::sentences {

// The range check has to come first, since it guards the indexing. Only the size of portOpen is
// checked, so portPolled must be at least as long.
bool PortUsable(const OutputSettings& s, int port, bool needPolled) {
    return port >= 0 && port < int(s.portOpen.size()) && s.portOpen[std::size_t(port)] &&
           (!needPolled || s.portPolled[std::size_t(port)]);
}

namespace {

constexpr int kRouteControllerSlot = 25;

// Keeps the order of the list. Track-control commands go through the delivery function and not
// directly to the port; an empty list sends nothing.
void Send(int port, const std::vector<AutopilotSentence>& list) {
    for (const auto& s : list) {
        if (s.trackControlCommand)
            DeliverTrackControlAction({s.text, s.viaAutopilotQueue, {}, false});
        else
            SendToPort(port, s.text);
    }
}

}  // namespace

EmriSteeringMemory& AutopilotSteeringMemory() {
    static EmriSteeringMemory memory;  // output thread only
    return memory;
}

// The result points to the route inside `cycle`, so it must not be used after the cycle's context
// is gone.
SteeringInputs SteeringInputsOf(const CycleContext& cycle, const AutopilotState& a) {
    const OutputSettings& s = cycle.state.settings;
    const OutputNavigation& n = cycle.state.navigation;
    SteeringInputs in;
    // Copies the whole AutopilotTickValues part at once, so a field added to that base arrives
    // without a change here.
    static_cast<AutopilotTickValues&>(in) = a;
    in.tcApType = s.tcApType;
    in.trackControlEnabled = s.trackControlEnabled;
    in.autopilotPortUsable = PortUsable(s, cycle.autopilotPort, true);
    in.route = &cycle.state.route;
    in.dataStatus = cycle.dataStatus;
    in.trackRequestCountdown = cycle.state.route.trackRequestCountdown;
    in.GpsQuality = n.GpsQuality;
    in.SatellitesInUse = n.SatellitesInUse;
    in.primaryPositionText = n.primaryPositionText;
    in.sogKnots = n.sogKnots;
    in.headingForCalculationsDeg = n.headingForCalculationsDeg;
    return in;
}

TrackControlContext TrackControlContextOf(const CycleContext& cycle, const AutopilotState& a) {
    TrackControlContext c;
    c.tcApType = cycle.state.settings.tcApType;
    c.autopilotPortUsable = PortUsable(cycle.state.settings, cycle.autopilotPort, true);
    c.certificationCode = a.certificationCode;
    c.ownPosition = a.ownPosition;
    c.route = &cycle.state.route;
    return c;
}

void AutopilotSteeringStep(CycleContext& cycle) {
    const auto autopilot = CurrentAutopilotState();
    // Both inputs are built from the one state fetched above, so they agree with each other.
    const SteeringInputs in = SteeringInputsOf(cycle, *autopilot);
    Send(cycle.autopilotPort, AutopilotSteeringSentences(in, cycle.OutputText, TrackControlContextOf(cycle, *autopilot),
                                                         AutopilotSteeringMemory()));
}

void AutopilotHeadingEchoStep(CycleContext& cycle) {
    const auto autopilot = CurrentAutopilotState();
    Send(cycle.autopilotPort,
         Fap3000IdleSentences(SteeringInputsOf(cycle, *autopilot), AutopilotSteeringMemory(), RouteChangeCountdown));
}

void RouteControllerStep(CycleContext& cycle) {
    const auto a = CurrentAutopilotState();
    const OutputSettings& s = cycle.state.settings;
    const int port = s.slotPort[kRouteControllerSlot];
    // The port only has to be open here, not polled; an index outside the port list, such as -1,
    // also ends the step.
    if (!a->routeControllerInUse || !PortUsable(s, port, false)) return;
    const RouteControllerInputs in{true, a->routeControllerType, a->routePresent, a->routeMonitored,
                                   &cycle.state.route};
    for (const std::string& text : RouteControllerSentences(in, RouteControllerSendCountdown,
                                                            NextRouteControllerSentence())) {
        // Each sentence replaces the one before, so the cycle's text ends up as the last one sent,
        // or stays unchanged if there was none.
        cycle.OutputText = text;
        SendToPort(port, text);
    }
}

void RegisterAutopilotCycleSteps() {
    SetOutputCycleHook(CycleHook::AutopilotSteering, AutopilotSteeringStep);
    SetOutputCycleHook(CycleHook::HeadingEcho, AutopilotHeadingEchoStep);
    SetOutputCycleHook(CycleHook::RouteController, RouteControllerStep);
}

}  // namespace korvan::sentences
