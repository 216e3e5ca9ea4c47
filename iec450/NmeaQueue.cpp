#include "iec450/NmeaQueue.h"

#include <cstring>

#include "iec450/TransmissionGroups.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::iec450 {

namespace {
const uint32_t kTtm = sentences::FormatterCodeOf("TTM");
const uint32_t kVdm = sentences::FormatterCodeOf("VDM");
const uint32_t kVdo = sentences::FormatterCodeOf("VDO");
}  // namespace

bool SentenceRangesEqual(const char* text, const QueueSlot& slot, int from, int to) {
    if (text == nullptr || from >= to || from < 0) return false;
    // Both must reach past `to`; only that far is looked at (every queued slot is compared).
    const size_t reach = static_cast<size_t>(to) + 1;
    if (strnlen(text, reach) < reach || strnlen(slot.Text, reach) < reach) return false;
    return std::memcmp(text + from, slot.Text + from, static_cast<size_t>(to - from)) == 0;
}

NmeaQueue::NmeaQueue(int32_t port, const char* sfi) : Port_(port) {
    if (sfi != nullptr && std::strlen(sfi) == 6)
        std::memcpy(Sfi_, sfi, 7);
    else
        std::memcpy(Sfi_, "XXXXXX", 7);
    Reset();
}

NmeaQueue::NmeaQueue(int32_t port, EveryOtherSource sources) : NmeaQueue(port, sources.ownSfi) {
    EveryOtherSource_ = true;
}

void NmeaQueue::Reset() {
    ReadSlot = 0;
    WriteSlot = 0;
}

bool NmeaQueue::MatchesSource(const nmea_message& message) const {
    if (message.port != Port_) return false;
    const bool same = std::strncmp(message.tag.source, Sfi_, 7) == 0;
    return EveryOtherSource_ ? !same : same;
}

int NmeaQueue::FindReplaceable(const nmea_message& message) const {
    const uint32_t code = message.info.formatterCode;
    int from = 0;
    int to = 0;
    if (IsDataSentence(code)) {
        // kind alone
    } else if (code == kTtm) {
        from = 7;
        to = 10;
    } else if (code == kVdm || code == kVdo) {
        from = 7;
        to = message.info.sequenceId == -1 ? 21 : 22;
    } else {
        return -1;
    }
    for (int slot = ReadSlot; slot != WriteSlot; slot = Next(slot)) {
        const QueueSlot& s = Slots[static_cast<size_t>(slot)];
        if (s.Formatter != static_cast<int32_t>(code) || s.Talker != message.info.talkerCode) continue;
        if (to == 0 || SentenceRangesEqual(message.sentence, s, from, to)) return slot;
    }
    return -1;
}

bool NmeaQueue::QueueAcceptSentence(const nmea_message& message, bool& full) {
    if (!MatchesSource(message)) return false;
    int slot = FindReplaceable(message);
    if (slot < 0) {
        if (Next(WriteSlot) == ReadSlot) {
            full = true;
            return false;
        }
        slot = WriteSlot;
        WriteSlot = Next(WriteSlot);
    }
    QueueSlot& s = Slots[static_cast<size_t>(slot)];
    const size_t length = strnlen(message.sentence, sizeof s.Text - 1);
    std::memcpy(s.Text, message.sentence, length);
    s.Text[length] = 0;
    s.Formatter = static_cast<int32_t>(message.info.formatterCode);
    s.Talker = message.info.talkerCode;
    return true;
}

bool NmeaQueue::QueueDrainAll(char* buffer, int& size) {
    if (buffer == nullptr || size < kMinDrainBuffer || !HasData()) {
        size = 0;
        return false;
    }
    std::memset(buffer, 0, static_cast<size_t>(size));
    int used = 0;
    while (HasData()) {
        const QueueSlot& s = Slots[static_cast<size_t>(ReadSlot)];
        const int length = static_cast<int>(std::strlen(s.Text));
        if (used + length >= size) break;
        std::memcpy(buffer + used, s.Text, static_cast<size_t>(length));
        used += length;
        ReadSlot = Next(ReadSlot);
    }
    size = used;
    return used > 0;
}

bool NmeaQueue::QueueDrainOne(int32_t& formatter, char* buffer, int& size) {
    if (buffer == nullptr || size < kMinDrainBuffer || !HasData()) {
        size = 0;
        return false;
    }
    std::memset(buffer, 0, static_cast<size_t>(size));
    const QueueSlot& s = Slots[static_cast<size_t>(ReadSlot)];
    const int length = static_cast<int>(std::strlen(s.Text));
    if (length + 1 > size) {
        size = 0;
        return false;
    }
    std::memcpy(buffer, s.Text, static_cast<size_t>(length) + 1);
    size = length;
    formatter = s.Formatter;
    ReadSlot = Next(ReadSlot);
    return length > 0;
}

}  // namespace korvan::iec450
