#pragma once
// The depth, wind and environment family of the decoder: DPT, DBT, MTW, MWV with the wind
// routine, VDR (set and drift), RSA (rudder angles) and BRG (received bearings).

#include "sentences/decoder/SentenceFields.h"

namespace korvan::sentences {

struct DecodeContext;

// The speed of the last accepted MWV, metres per second; -1 at start.
extern float measuredWindSpeed;

// Derives true and relative wind from the measured wind (measuredWindSpeed and the own-ship
// measuredWindAngle), the speed over ground in use and headingForCalculations.
void UpdateWindVectors(bool measuredRelative);

void HandleDPT(DecodeContext& ctx, const SentenceFields& f);
void HandleDBT(DecodeContext& ctx, const SentenceFields& f);
void HandleMTW(DecodeContext& ctx, const SentenceFields& f);
void HandleMWV(DecodeContext& ctx, const SentenceFields& f);
void HandleVDR(DecodeContext& ctx, const SentenceFields& f);
void HandleRSA(DecodeContext& ctx, const SentenceFields& f);
void HandleBRG(DecodeContext& ctx, const SentenceFields& f);

}  // namespace korvan::sentences
