#pragma once
// The autopilot's track-control commands: mode requests, heading and rate-of-turn orders, the
// cross-track limit and error, and the waypoints of the coming turns. Each command becomes one
// sentence for the autopilot port (NP2025 and NP5500) or an operator prompt (EMRI); the
// Furuno and Simrad types take no command sentences.
//
// The sentences are built from a context filled from the published output state, so that the
// output thread and the main thread build them from one consistent tick.

#include <functional>
#include <string>
#include <string_view>

#include "outside/chartengine/geo/GeoTypes.h"
#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// [Setup] tc_ap_type.
enum AutopilotType : int {
    kAutopilotNP2025 = 0,
    kAutopilotEmri = 1,
    kAutopilotNP5500 = 2,
    kAutopilotAP80 = 3,
    kAutopilotFap3000 = 4,
};

// What a command is built from.
struct TrackControlContext {
    int tcApType = kAutopilotNP2025;
    bool autopilotPortUsable = false;  // sensor_port_29 is 1..12 and its port is polled
    // The code of 8 hexadecimal digits (digits and upper-case letters) sent to the NP5500 in
    // $PANZEST and expected back in its status sentence ([Setup] tc_certification_code).
    std::string certificationCode;
    ce::GeoPoint ownPosition{};  // normalised units
    const OutputRoute* route = nullptr;  // the primary route; cur = route->current
};

// What one command asks of the caller.
struct TrackControlAction {
    std::string sentence;           // with checksum and CR LF; empty when nothing is sent
    bool viaAutopilotQueue = false; // NP5500: through the alert manager's autopilot-port queue
                                    // when it exists, else written directly like the others
    std::string_view prompt;        // EMRI: message box text (caption kTrackControlCaption); empty: none
    bool clearTrackModeCountdown = false;
};

inline constexpr std::string_view kTrackControlCaption = "Track Control";
inline constexpr std::string_view kPressGoToTrack = "Press 'GO TO TRACK'!";
inline constexpr std::string_view kPressHeadingControl = "Press 'HEADING CONTROL'!";

// The sentence of command 1..11 for the NP2025 (type 0) and NP5500 (type 2), with checksum and
// CR LF; empty for other commands, for a waypoint slot that the route does not hold, for
// command 6 of type 2 without a valid certification code, and without a route where the
// command needs one (5 and 11).
std::string TrackControlSentence(const TrackControlContext& context, int command, char letter, float value);

// The whole decision of one call: nothing without a usable autopilot port; the sentence for
// types 0 and 2; the prompt and countdown reset for type 1; the countdown reset for type 4.
TrackControlAction PlanTrackControl(const TrackControlContext& context, int command, char letter, float value);

// Delivery of the actions: the main window wires the port write, the alert manager's queue,
// the pointer move and the message box here. Empty: actions are dropped.
void SetTrackControlDelivery(std::function<void(const TrackControlAction&)> deliver);

// Hands a non-empty action to the delivery.
void DeliverTrackControlAction(const TrackControlAction& action);

// The entry that buttons, timers, route monitoring, the autopilot panel and the output cycle
// call: plans the command and hands a non-empty action to the delivery.
void TrackControlOutput(const TrackControlContext& context, int command, char letter, float value);

}  // namespace korvan::sentences
