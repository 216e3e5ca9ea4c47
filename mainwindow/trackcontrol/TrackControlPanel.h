#pragma once
// The track-control panel of the side panel (ApPanel): pnApMode shows the steering mode the
// autopilot reports in the colour pair of that mode, over the buttons "Track" (btnApTrack: the
// autopilot takes over the route) and "Heading" (btnApHdg: back to heading control). The
// autopilot input and the one-second tick decide the texts and which buttons are enabled.
// Main thread only.

#include "core/colours/ColourArithmetic.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::core {
struct DerivedColours;
}

namespace korvan::mainwindow {

class TForm1;

// Makes ApPanel in the side panel, hidden, with "Offline" and both buttons disabled until the
// autopilot reports; the start-up shows it when track control is available.
void CreateTrackControlPanel(TForm1& form);

// The face and text colours of a mode pair in a scheme: the window pair is the button face
// with the window text, track control green with the scheme's window text or window colour,
// whichever reads better on it, the uncertified autopilot the alarm pair and a track request
// the caution pair.
struct ApModeColourPair {
    core::ColorRef face = 0;
    core::ColorRef text = 0;
};
ApModeColourPair ApModeColours(const core::DerivedColours& scheme, sentences::ApPanelColours pair);

// Paints pnApMode in `pair` of the current scheme.
void PaintApMode(TForm1& form, sentences::ApPanelColours pair);

// The autopilot's status timed out: both buttons disabled and "Offline" in the window pair.
void ShowAutopilotOffline(TForm1& form);

}  // namespace korvan::mainwindow
