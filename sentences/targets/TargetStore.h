#pragma once
// The single entry through which received targets reach the target table. The radar target
// parsers (TTM, TTD) fill their TargetSentence (CurrentTargetSentence), the AIS decoder the
// report and static data of one message (and the identity, name and status in the
// TargetSentence); then they hand them to StoreTargetSentence with the kind of record. The
// store finds the target's slot by identity, or takes a free slot by the slot ranges,
// initialises it, places the target and keeps the fields that the painters, the target
// window, the association and the alerts read.
// Main thread only; not re-entrant.

#include <cstdint>

#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetSentence.h"

namespace korvan::sentences {

// Kinds of record passed to the store.
enum StoreKind : int32_t {
    kStoreRadar = 0,        // the TargetSentence of a TTM or TTD
    kStoreAisReport = 4,    // the AIS report of a vessel, locating device or SAR aircraft
    kStoreAisStatic = 5,    // the AIS static data
    kStoreAisStation = 7,   // base station, aid to navigation, met/hydro (report and static)
    kStoreProprietary = 8,  // the TargetSentence with a position in degrees
};

// Result flag of the decoder: a target was stored or updated.
constexpr int32_t kTargetStored = 2;

// The records of one AIS message: the position report (kinds 4 and 7; its repeat indicator
// also for kind 5) and the static data (kinds 5 and 7; the DTE flag of a SAR aircraft, the
// UTC date and time of a base station).
struct AisRecords {
    AisReport report{};
    AisStatic staticData{};
};

// The slot stored last (-1 none).
extern int32_t LastStoredSlot;

// Stores a radar (kStoreRadar) or proprietary (kStoreProprietary) target; returns
// kTargetStored when a target was stored or updated, 0 otherwise. The store resets the TTD-only
// fields of `sentence` for kinds other than radar and makes a relative bearing, speed and
// course true in it; the parsers keep what they do not write for their next record.
int32_t StoreTargetSentence(int32_t kind, TargetSentence& sentence);
// Stores an AIS record (kStoreAisReport, kStoreAisStatic, kStoreAisStation) whose identity,
// status and name the caller put into `sentence`; 0 for static data, whose change the decoder
// reports itself.
int32_t StoreTargetSentence(int32_t kind, TargetSentence& sentence, const AisRecords& ais);

// Turns the relative speed and course of `sentence` into true ones in place.
// radar: 0, 1, or -1 for none (no radar own-ship data).
void TrueMotionFromRelative(TargetSentence& sentence, int32_t radar, bool useWaterSpeed, bool useHeading);

// The activation range of [ShipData] ais_active, NM (9999 for the last entry).
double ActivationRangeNm();

// Whether a target record was handed to the store since the last call, which clears it: the
// past-track points of the minute are taken only after target data came in. Main thread only.
bool TakeTargetDataArrived();

}  // namespace korvan::sentences
