#pragma once
// The conning step of the output cycle: after the serial RMC, the stations that follow this one
// get RMC and the conning sentences $PZRVC (ship's conning data), $PZRVW (route monitoring,
// while a route is monitored) and $PZRVX (track control and alert state), over the TCP output
// server and the $PZRV serial port. The step reads only the published output state and the
// own-ship snapshot.

#include <string>
#include <string_view>
#include <vector>

#include "sentences/output/OutputCycle.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

// The sentences of one conning step, each with its checksum and CR LF.
struct ConningSentences {
    std::vector<std::string> clients;  // for the TCP output clients, in order
    std::string serial;                // what the $PZRV serial port gets, in order
};

// Builds the step's sentences from the published state, the own-ship values and the cycle's RMC.
ConningSentences BuildConningSentences(const OutputState& state, const OwnShipSensorState& own, std::string_view rmc);

// The step (output thread). Does nothing unless a TCP output client waits or the $PZRV port is
// configured. The client sends hold NetworkOutputLock; the serial port is written after it is
// released, so the main thread's client sends never wait behind a serial line.
void ConningOutputStep(CycleContext& cycle);

// "$EIHDT,%05.1f,T" with its checksum and CR LF.
std::string HeadingSentence(float headingDeg);

// The draught split of the conning sentence: whole metres n (rounded up when the draught is
// more than 0.1 m above a whole metre) and the remainder r = draught - n, metres.
struct DraughtSplit {
    int wholeMetres = 0;
    float remainderMetres = 0.0f;
};
DraughtSplit SplitDraught(int32_t draughtDm);

// A free text as a sentence field: Windows-1252, with the characters that delimit sentences
// and fields (and control characters) turned into blanks.
std::string SentenceTextField(std::string_view utf8);

}  // namespace korvan::sentences
