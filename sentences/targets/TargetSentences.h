#pragma once
// The decoder's handlers for the two radars and the AIS: they decide which radar a target
// sentence belongs to and hand it to the target parsers (TTM, TLB, OSD, TTD), take the radar
// cursor from RSD, assemble VDM and VDO messages for the AIS decoder, report failed AIS
// transmissions from ABK, and collect VDM and VDO sentences for the AIS forwarding clients.
// Each handler adds its decoder result flags to ctx.resultFlags. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "sentences/decoder/SentenceHandlers.h"

namespace korvan::sentences {

// Raw VDM and VDO sentences (without their checksum) waiting for the AIS forwarding clients;
// at most kForwardingListLimit. ForwardSentencesToClients empties it.
constexpr size_t kForwardingListLimit = 100;
extern std::vector<std::string> forwardingList;

// The input channel on which the first VDO arrived from the AIS port; -1 at start and again
// when the serial ports are closed.
extern int aisChannel;

// The last range scale and display rotation letter taken from an RSD of the followed radar.
extern float radarRangeScale;
extern char radarRotation;

void HandleTtm(DecodeContext& ctx, const SentenceFields& fields);  // tracked target
void HandleTtd(DecodeContext& ctx, const SentenceFields& fields);  // tracked target data (6-bit records)
void HandleTlb(DecodeContext& ctx, const SentenceFields& fields);  // target labels
void HandleOsd(DecodeContext& ctx, const SentenceFields& fields);  // radar's own-ship data, then the own-ship part
void HandleRsd(DecodeContext& ctx, const SentenceFields& fields);  // radar cursor and display
void HandleVdm(DecodeContext& ctx, const SentenceFields& fields);  // AIS, other stations
void HandleVdo(DecodeContext& ctx, const SentenceFields& fields);  // AIS, own station
void HandleAbk(DecodeContext& ctx, const SentenceFields& fields);  // AIS broadcast acknowledgement

// Registers the handlers above in the decoder's table (OSD replaces the own-ship OSD handler
// and calls it after the radar part), and the reset of aisChannel when the serial ports close.
void RegisterTargetSentenceHandlers();

// Start values of the radar and AIS sentence state: the forwarding list emptied, aisChannel
// -1, the AIS message assembly and the TTD collectors cleared.
void ResetTargetSentenceState();

}  // namespace korvan::sentences
