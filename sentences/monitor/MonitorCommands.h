#pragma once
// The display monitor's commands (SendMonitorCommand), its reply receiver
// (ReceiveMonitorData), and what the program knows of the monitor. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::sentences {

// What the monitor has told, and what the program last set.
struct MonitorState {
    std::string modelText;           // data of the first TYP reply
    bool hd24 = false;               // model "HD24T21MEC" or "HD24T21EEC"
    bool hd27 = false;               // model "HD27T22MEC" or "HD27T22DEC"
    uint8_t backlightValue = 0;      // current backlight, shown by the main window
    bool backlightMinimum = false;   // set by command 37, cleared by 38
};
extern MonitorState Monitor;

// The main window's choices that the commands carry.
struct MonitorControls {
    int backlightSlider = 0;   // command 5
    int ownInput = 0;          // ecdis_video_source
    int sourceInput = 0;       // other_video_source of the selected source
};
extern MonitorControls MonitorControlValues;

// The frame of command `n` with the current settings, without sending it; empty when the
// table has no frame for it.
std::vector<uint8_t> MonitorCommandFrame(int32_t n);

// Builds command `n` and queues it to the monitor thread (or writes it directly without one).
// Nothing without a polled monitor port. Commands 2-4 are followed by 37 or 38.
void SendMonitorCommand(int32_t n);

// Consumes bytes just read from the monitor port or the forwarding port (the input readers).
void ReceiveMonitorData(int portIndex, bool fromForwardingPort, const uint8_t* bytes, int count);

// Forgets the receiver state of every port and the monitor state (tests, restart).
void ResetMonitorProtocol();

}  // namespace korvan::sentences
