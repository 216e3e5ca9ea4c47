#pragma once
// Where each target sits in the target table, so that a sentence finds its slot without
// reading all 2000 slots: the slot of each MMSI (dynamic Mmsi) and of each target number
// (Number), which slots are free (Number -1) and which hold no MMSI (dynamic Mmsi 0).
//
// The index follows the table through its writers: whoever changes a slot's Mmsi or Number
// (takes, revives or frees a slot) calls NoteTargetSlot for it; whoever rewrites the whole
// table calls IndexTargetTable. A slot found through the index is checked against the table,
// and a mismatch rebuilds the index from the table, so a writer that forgot to tell it costs
// time, never a wrong slot.

#include <cstdint>

namespace korvan::sentences {

// Builds the index anew from slots 0..1999 of the table.
void IndexTargetTable();

// Takes the current Mmsi and Number of `slot` (0..1999) into the index; others are ignored.
void NoteTargetSlot(int slot);

// The lowest slot whose dynamic Mmsi is `mmsi`, or -1. For 0 that is the lowest slot that holds
// no MMSI, free or not.
int SlotOfMmsi(uint32_t mmsi);

// Asks the processor to fetch the fields of the slot the index holds for `mmsi` that a report
// writes (its positions to its flags), so that their loads overlap the decoding of the report.
// A hint only: it changes no answer and builds no index. The slot it found is kept for a
// SlotOfMmsi of the same MMSI until the index changes, so that the store does not look again.
void PrefetchSlotOfMmsi(uint32_t mmsi);

// The lowest slot whose Number is `number`, or -1. For -1 that is the lowest free slot.
int SlotOfNumber(int32_t number);

// The lowest free slot in [from, to) (within 0..1999), or -1.
int FirstFreeSlot(int from, int to);

}  // namespace korvan::sentences
