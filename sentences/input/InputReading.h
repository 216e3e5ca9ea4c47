#pragma once
// The main loop's input pass: every 100 ms the serial ports, the six network channels and the
// IEC 61162-450 queues hand what waits to the decoder, each in bounded chunks, and the
// decoder's result flags are acted on. Main thread only.

#include "core/state/GlobalState.h"

namespace korvan::sentences {

using core::kNetworkChannels;  // the network channel texts the input pass reads
constexpr int kExtraNetworkCalls = 128;  // per pass, for all six channels together
constexpr int kIec450Capacity = 1023;

// One pass in the main loop's order: polled serial ports, network channels, 450 queues.
void ReadAllInputs();

// Reads at most 1024 waiting bytes of a port under its read lock and decodes them (or, for the
// contact-mode alarm port, counts any input as a remote acknowledgement; for the display
// monitor ports, hands them to the monitor protocol).
void ReadComPort(int portIndex);

// Decodes the next chunk (at most 1024 characters) of a network channel's text (0..5, input
// channel 12 + n). True while more text waits.
bool ReadNetworkInput(int networkChannel);

// Decodes what each 450 queue holds, at most 1022 characters per queue. Always false: the
// rest of a queue waits for the next pass.
bool Read450Queues();

// Set when a serial port, a network channel or a 450 queue handed over any input; cleared by the
// main window's once-a-second pass. The S key starts dead reckoning only while it is clear.
extern bool InputReceived;

// The reactions to the decoder's result flags.
void HandleDecoderResult(int flags, bool fromIec450);

// Operator activity for the bridge watch alarm and the charts-in-use message: seconds since the
// operator's last key or mouse action, 0..29, and -1 while the station is idle. It starts at 0:
// the start of the program opens an activity period.
extern int OperatorActivityCounter;
// Set while the next activity period is still to be announced; set at start.
extern bool ActivityPeriodLatch;
// An activity ten seconds or more after the last one asks the output cycle for the bridge
// watch sentence (BnwasOutputPending, sentences/output/OutputRequests.h).
void RegisterOperatorActivity(int value);
// The one-second step: an active counter counts up and becomes idle at 30. It tells the edges
// of the activity period: its first tick, and the tick on which it runs out.
struct ActivityPeriodEdges {
    bool began = false;  // the latch was set: it is cleared
    bool ended = false;  // the count reached 30: idle, the latch set again
};
ActivityPeriodEdges TickOperatorActivity();

}  // namespace korvan::sentences
