#pragma once
// The periodic output cycle: one pass of the ComOutThread per main-loop tick builds the ship's
// sentences from the published output state and writes each to the ports whose transmit mask
// selects it, to the TCP output clients, the autopilot and the radar. Every sentence ends with
// its checksum and CR LF.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sentences/output/OutputLinks.h"
#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// Transmit mask bits of a port.
enum TransmitBit : int32_t { kXmitApb = 1, kXmitRmb = 2, kXmitRmc = 4, kXmitRoute = 8 };

// Ship time split into its fields.
struct ShipClockFields {
    int year = 2000, month = 1, day = 1;  // four-digit year, month 1..12
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The clock the cycle reads (default: the ship's clock); tests put a fixed one in its place.
void SetOutputShipClock(std::function<ShipClockFields()> clock);  // empty: the default
ShipClockFields OutputShipClock();

// What one cycle's steps share.
struct CycleContext {
    const OutputState& state;
    std::string OutputText;    // the cycle's text buffer, rebuilt by every step
    char dataStatus = 'V';     // 'A' when the GPS quality is not 0
    int autopilotPort = -1;    // port index of sensor slot 29, taken at the start
};

// Steps that other parts of the sentence layer supply; each is called at its place in the
// cycle when registered.
enum class CycleHook {
    RouteController,     // step 4, with the route controller in use
    ConningOutput,       // step 6, after RMC (the RMC is in the context's text)
    AutopilotSteering,   // inside step 7, after APB (the APB is in the context's text)
    HeadingEcho,         // in place of step 7 when no route is followed
    Count
};
void SetOutputCycleHook(CycleHook hook, std::function<void(CycleContext&)> step);  // empty: none

// One cycle. Called by the ComOutThread only.
void BuildOutputSentences();

// Writing rules shared by the steps. Lengths are the whole text.
void SendToPort(int portIndex, std::string_view text);
void SendToMaskedPorts(const OutputSettings& settings, int32_t bit, std::string_view text);

// Appends "*hh" CR LF to the sentence that starts at `sentenceStart` in `text`.
void FinishSentence(std::string& text, std::size_t sentenceStart = 0);
// Appends a formatted sentence with its checksum.
void AppendSentence(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The steps of this file, for the cycle and the tests.
void BnwasAndEmergencyCallStep(CycleContext& cycle);
void AutopilotPositionPortStep(CycleContext& cycle);
void RmcStep(CycleContext& cycle);
void NavtexFeedStep(CycleContext& cycle);
void CameraPointingStep(CycleContext& cycle);
void AisIdentificationStep(CycleContext& cycle);

}  // namespace korvan::sentences
