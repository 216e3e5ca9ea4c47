#pragma once
// The single entry through which received targets reach the target table. The radar target
// parsers (TTM, TTD) fill CurrentTargetSentence, the AIS decoder fills CurrentAisReport and
// CurrentAisStatic (and the identity, name and status in CurrentTargetSentence); then they call
// StoreTargetSentence with the kind of record. The store finds the target's slot by identity,
// or takes a free slot by the slot ranges, initialises it, places the target and keeps the
// fields that the painters, the target window, the association and the alerts read.
// Main thread only; not re-entrant.

#include <cstdint>

#include "sentences/targets/ArpaRecord.h"

namespace korvan::sentences {

// Kinds of record passed to the store.
enum StoreKind : int32_t {
    kStoreRadar = 0,        // CurrentTargetSentence (TTM, TTD)
    kStoreAisReport = 4,    // CurrentAisReport of a vessel, locating device or SAR aircraft
    kStoreAisStatic = 5,    // CurrentAisStatic
    kStoreAisStation = 7,   // base station, aid to navigation, met/hydro (report and static)
    kStoreProprietary = 8,  // CurrentTargetSentence with a position in degrees
};

// Result flag of the decoder: a target was stored or updated.
constexpr int32_t kTargetStored = 2;

extern AisReport CurrentAisReport;
extern AisStatic CurrentAisStatic;
// The slot stored last (-1 none).
extern int32_t LastStoredSlot;

// Stores the current hand-over record; returns kTargetStored when a target was stored or
// updated, 0 otherwise (also for static data, whose change the decoder reports itself).
int32_t StoreTargetSentence(int32_t kind);

// Turns the relative speed and course of CurrentTargetSentence into true ones in place.
// radar: 0, 1, or -1 for none (no radar own-ship data).
void TrueMotionFromRelative(int32_t radar, bool useWaterSpeed, bool useHeading);

// The activation range of [ShipData] ais_active, NM (9999 for the last entry).
double ActivationRangeNm();

}  // namespace korvan::sentences
