#pragma once
// Where a planned track-control command goes: the NP2025's sentence straight to the autopilot
// port, the NP5500's into the alert manager's autopilot-port queue (its thread writes it), and
// the EMRI's operator prompt to the main window. The program installs this delivery at start-up.

#include <functional>
#include <string>
#include <string_view>

#include "sentences/autopilot/TrackControlCommands.h"

namespace korvan::sentences {

struct TrackControlDeliveryLinks {
    // Appends the sentence to the alert manager's autopilot-port queue and wakes its thread;
    // false when there is no alert manager (the sentence is then written directly). Any thread.
    std::function<bool(const std::string& sentence)> queueAutopilotSentence;
    // Moves the pointer beside the main window's centre and shows the prompt with the caption
    // kTrackControlCaption. Any thread: the main window takes it over to its own thread.
    std::function<void(std::string_view prompt)> showPrompt;
    // TrackModeCountdown := 0 (main window state). Any thread.
    std::function<void()> clearTrackModeCountdown;
};

// Installs the delivery (SetTrackControlDelivery) with these links.
void InstallTrackControlDelivery(TrackControlDeliveryLinks links);

// One action, as the installed delivery carries it out (for callers that hold their own links).
void DeliverTrackControl(const TrackControlAction& action, const TrackControlDeliveryLinks& links);

}  // namespace korvan::sentences
