#pragma once
// The output queue of a sentence translator: the accepted sentences of one TCP output between
// the sentence check and the output server. A fixed ring of 1024 slots, allocated once, holds
// at most 1023 sentences in arrival order. The newest data sentence of a kind (formatter and
// talker), the newest TTM of a target and the newest VDM/VDO of a fragment key replace the
// queued one in place, so a client that falls behind gets current values, not a backlog.
// Filing and draining copy text only. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korvan::translators {

inline constexpr int kOutputQueueSlots = 1024;
// Draining refuses a buffer that cannot hold one sentence of 80 characters with CR LF.
inline constexpr int kMinDrainCapacity = 83;
// The block size the output servers drain at a time.
inline constexpr int kOutputBlockCapacity = 4800;

// What the replacement search looks at of a sentence.
struct QueuedSentenceKind {
    std::uint32_t formatterCode = 0;
    std::int32_t talkerCode = 0;
    bool hasSequenceId = false;  // a VDM/VDO with a sequential message identifier
};

// Characters [from, to) of `text` and `queued` agree; false unless both are longer than `to`.
bool SameFieldText(const char* text, const char* queued, int from, int to);
// The same for texts whose lengths are known.
bool SameFieldText(std::string_view text, std::string_view queued, int from, int to);

// False when sentences of this kind are never replaced; otherwise sets [from, to) of the text
// that must agree as well (from == to: the kind alone decides).
bool ReplacementRange(const QueuedSentenceKind& kind, int& from, int& to);

template <std::size_t TextSize>
class OutputQueue {
public:
    struct Slot {
        std::int32_t Formatter = 0;
        std::int32_t Talker = 0;
        std::int32_t Length = 0;  // of Text, without its end mark
        char Text[TextSize] = {};
    };
    enum class Filed { Appended, Replaced, Full };

    bool Empty() const { return Read == Write; }
    bool Full() const { return Next(Write) == Read; }
    int Count() const { return (Write - Read + kOutputQueueSlots) % kOutputQueueSlots; }
    void Clear() { Read = Write = 0; }

    // Files `text` (the sentence with its CR LF; cut to TextSize - 1): in place of a queued
    // sentence it replaces, else appended; Full when the queue has no room.
    Filed QueueSentence(const char* text, const QueuedSentenceKind& kind) {
        const std::string_view cut = Cut(text);
        int from = 0;
        int to = 0;
        if (ReplacementRange(kind, from, to)) {
            for (int s = Read; s != Write; s = Next(s)) {
                Slot& slot = Slots[static_cast<std::size_t>(s)];
                if (slot.Formatter != static_cast<std::int32_t>(kind.formatterCode) || slot.Talker != kind.talkerCode)
                    continue;
                if (from != to && !SameFieldText(cut, TextOf(slot), from, to)) continue;
                Store(slot, cut, kind);
                return Filed::Replaced;
            }
        }
        return Append(cut, kind) ? Filed::Appended : Filed::Full;
    }

    // Appends without replacing; false when full.
    bool Append(const char* text, const QueuedSentenceKind& kind) { return Append(Cut(text), kind); }

    // Whole sentences, oldest first, while the block stays below `capacity` (at least
    // kMinDrainCapacity), followed by an end mark. `capacity` out: the bytes taken. True when
    // above 0.
    bool DrainQueue(char* buffer, int& capacity) {
        if (buffer == nullptr || capacity < kMinDrainCapacity || Empty()) return false;
        int used = 0;
        while (!Empty()) {
            const Slot& slot = Slots[static_cast<std::size_t>(Read)];
            if (used + slot.Length >= capacity) break;
            std::memcpy(buffer + used, slot.Text, static_cast<std::size_t>(slot.Length));
            used += slot.Length;
            Read = Next(Read);
        }
        buffer[used] = 0;
        capacity = used;
        return used > 0;
    }

private:
    static int Next(int s) { return (s + 1) % kOutputQueueSlots; }
    // The text as it is filed: cut to TextSize - 1 characters.
    static std::string_view Cut(const char* text) { return {text, strnlen(text, TextSize - 1)}; }
    static std::string_view TextOf(const Slot& slot) {
        return {slot.Text, static_cast<std::size_t>(slot.Length)};
    }
    bool Append(std::string_view text, const QueuedSentenceKind& kind) {
        if (Full()) return false;
        Store(Slots[static_cast<std::size_t>(Write)], text, kind);
        Write = Next(Write);
        return true;
    }
    static void Store(Slot& slot, std::string_view text, const QueuedSentenceKind& kind) {
        slot.Formatter = static_cast<std::int32_t>(kind.formatterCode);
        slot.Talker = kind.talkerCode;
        std::memcpy(slot.Text, text.data(), text.size());
        slot.Text[text.size()] = 0;
        slot.Length = static_cast<std::int32_t>(text.size());
    }

    std::array<Slot, kOutputQueueSlots> Slots{};
    int Read = 0;
    int Write = 0;
};

}  // namespace korvan::translators
