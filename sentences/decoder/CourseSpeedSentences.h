#pragma once
// The heading, course and speed family of the decoder: HDT, THS, VHW, VTG, the course part of
// RMC, the own-ship part of OSD, ROT, VBW and VLW.

#include "sentences/decoder/SentenceFields.h"

namespace korvan::sentences {

struct DecodeContext;

// Stores a main heading from the slot that supplied it (5 or 6): reversed by 180 degrees with
// [Setup] backward, age 10, time-out 4 or 5 refreshed, result bit 4 set.
void StoreMainHeading(DecodeContext& ctx, int slot, float degrees);

// Stores course and speed over ground for each COG/SOG slot accepted (forSlot[0] slot 3 for
// position sensor 1, forSlot[1] slot 4 for sensor 2) whose position sensor has a valid fix,
// unless the INS vetoes it; refreshes time-out 2 or 3. A missing course (nullptr) keeps the
// previous one.
void StoreCourseAndSpeed(DecodeContext& ctx, const bool forSlot[2], const float* course, float speed,
                         char courseReference, char speedReference);

// Stores the speed through the water (knots), age 10, time-out 6; `logWasLost` rectifies the
// two lost water-speed alerts first.
void StoreSpeedThroughWater(float knots, bool logWasLost);

void HandleHDT(DecodeContext& ctx, const SentenceFields& f);
void HandleTHS(DecodeContext& ctx, const SentenceFields& f);
void HandleVHW(DecodeContext& ctx, const SentenceFields& f);
void HandleVTG(DecodeContext& ctx, const SentenceFields& f);
void HandleOwnShipOSD(DecodeContext& ctx, const SentenceFields& f);
void HandleROT(DecodeContext& ctx, const SentenceFields& f);
void HandleVBW(DecodeContext& ctx, const SentenceFields& f);
void HandleVLW(DecodeContext& ctx, const SentenceFields& f);

}  // namespace korvan::sentences
