#pragma once
// The queue of checked sentences of one sensor source (a transmission group port and a source
// SFI) between the 450 receiver and the sentence decoder. A fixed ring of 1024 slots holds at
// most 1023 sentences in arrival order; a data sentence replaces the queued one of its kind in
// place, so a reader that falls behind gets current values instead of a backlog. Filing and
// draining allocate nothing. Main thread only.

#include <array>
#include <cstdint>

#include "iec450/Nmeadefines.h"

namespace korvan::iec450 {

struct QueueSlot {
    int32_t Formatter = 0;  // formatter code
    int32_t Talker = 0;     // talker code
    char Text[84] = {};     // the sentence as filed, at most 83 characters and an end mark
};

inline constexpr int kQueueSlots = 1024;
inline constexpr int kMinDrainBuffer = 83;

class NmeaQueue {
public:
    // `sfi` is taken when exactly 6 characters long, else the queue's SFI is "XXXXXX".
    NmeaQueue(int32_t port, const char* sfi);
    // A queue for the sentences of every source on the port but `ownSfi` (the receiver's own
    // station, whose sentences the capture sees too).
    struct EveryOtherSource {
        const char* ownSfi;
    };
    NmeaQueue(int32_t port, EveryOtherSource sources);

    // Empties the queue (slot contents stay but are unreachable).
    void Reset();
    bool MatchesSource(const nmea_message& message) const;
    // Files the message when its port and source are this queue's: replacing a queued
    // sentence of its kind, or appended. False when not for this queue or refused; `full` is
    // set only when a full queue refused it.
    bool QueueAcceptSentence(const nmea_message& message, bool& full);
    bool HasData() const { return ReadSlot != WriteSlot; }
    // Whole sentences, oldest first, while the bytes used stay below `size` (at least 83);
    // the rest of the buffer is zero. `size` out: the bytes used. True when above 0.
    bool QueueDrainAll(char* buffer, int& size);
    // The oldest sentence and its formatter code, when it fits `size` with its end mark.
    bool QueueDrainOne(int32_t& formatter, char* buffer, int& size);

    int32_t Port() const { return Port_; }
    const char* Sfi() const { return Sfi_; }
    int Count() const { return (WriteSlot - ReadSlot + kQueueSlots) % kQueueSlots; }

private:
    static int Next(int slot) { return (slot + 1) % kQueueSlots; }
    int FindReplaceable(const nmea_message& message) const;

    int32_t Port_;
    char Sfi_[7];
    bool EveryOtherSource_ = false;  // Sfi_ is then the one source not taken
    std::array<QueueSlot, kQueueSlots> Slots;
    int ReadSlot = 0;
    int WriteSlot = 0;
};

// Characters from..to-1 of `text` and of the slot's text are equal; false when from >= to or
// when either text has `to` or fewer characters.
bool SentenceRangesEqual(const char* text, const QueueSlot& slot, int from, int to);

}  // namespace korvan::iec450
