#include "sentences/targets/TargetIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

#include "sentences/targets/ArpaRecord.h"

namespace korvan::sentences {

namespace {

constexpr uint32_t kNoMmsi = 0;
constexpr int32_t kFreeNumber = -1;
constexpr int kWords = (kTargetSlots + 63) / 64;

// Key to slot, in one flat table with open addressing (linear probing, at most a quarter
// full), so that a lookup reads one or two neighbouring entries instead of following list
// nodes about the heap. The key `none` marks an empty entry and is never stored.
class FlatSlotMap {
public:
    constexpr explicit FlatSlotMap(uint32_t none) : none_(none) { Clear(); }

    constexpr void Clear() { entries_.fill({none_, -1}); }
    // The entry of `key`, or the empty one where it would go.
    std::pair<uint32_t, int>& At(uint32_t key) {
        size_t i = Home(key);
        while (entries_[i].first != key && entries_[i].first != none_) i = (i + 1) & kMask;
        return entries_[i];
    }
    int Find(uint32_t key) const {
        for (size_t i = Home(key);; i = (i + 1) & kMask) {
            if (entries_[i].first == key) return entries_[i].second;
            if (entries_[i].first == none_) return -1;
        }
    }
    // Removes the entry of `key` (present), moving later entries of its run back into the gap.
    void Erase(uint32_t key) {
        size_t gap = &At(key) - entries_.data();
        for (size_t i = (gap + 1) & kMask; entries_[i].first != none_; i = (i + 1) & kMask) {
            const size_t home = Home(entries_[i].first);
            // An entry may fill the gap when its home does not lie after the gap on its way.
            if (((i - home) & kMask) >= ((i - gap) & kMask)) {
                entries_[gap] = entries_[i];
                gap = i;
            }
        }
        entries_[gap] = {none_, -1};
    }

private:
    static constexpr size_t kSize = 8192;  // four times the slots
    static constexpr size_t kMask = kSize - 1;
    static size_t Home(uint32_t key) { return (key * 2654435769u) >> (32 - 13); }

    uint32_t none_;
    std::array<std::pair<uint32_t, int>, kSize> entries_;
};
static_assert(kTargetSlots * 4 <= 8192);
static_assert(kWords <= 64, "one bit per word of a slot set");

// The lowest slot of each key; slots that share a key are found again in `keys` when the
// lowest one leaves it.
template <typename Key>
class KeyIndex {
public:
    constexpr explicit KeyIndex(Key none) : none_(none), lowest_(static_cast<uint32_t>(none)) {}

    void Clear() {
        lowest_.Clear();
        keys_.fill(none_);
    }
    Key KeyOf(int slot) const { return keys_[static_cast<size_t>(slot)]; }
    void Set(int slot, Key key) {
        const Key old = keys_[static_cast<size_t>(slot)];
        if (old == key) return;
        keys_[static_cast<size_t>(slot)] = key;
        if (old != none_) Leave(slot, old);
        if (key != none_) {
            std::pair<uint32_t, int>& entry = lowest_.At(static_cast<uint32_t>(key));
            if (entry.second < 0 || slot < entry.second) entry = {static_cast<uint32_t>(key), slot};
        }
    }
    int Find(Key key) const { return lowest_.Find(static_cast<uint32_t>(key)); }

private:
    void Leave(int slot, Key key) {
        const uint32_t packed = static_cast<uint32_t>(key);
        if (lowest_.Find(packed) != slot) return;
        const auto next = std::find(keys_.begin() + slot + 1, keys_.end(), key);
        if (next == keys_.end()) lowest_.Erase(packed);
        else lowest_.At(packed).second = static_cast<int>(next - keys_.begin());
    }

    Key none_;
    std::array<Key, kTargetSlots> keys_{};
    FlatSlotMap lowest_;
};

// A set of slots, a bit each, whose lowest member from a slot on is found a word at a time.
class SlotBits {
public:
    void Clear() {
        words_.fill(0);
        wordsSet_ = 0;
        count_ = 0;
    }
    int Count() const { return count_; }
    void Set(int slot, bool member) {
        const uint64_t bit = uint64_t{1} << (slot % 64);
        const size_t w = static_cast<size_t>(slot / 64);
        uint64_t& word = words_[w];
        if (((word & bit) != 0) == member) return;
        word ^= bit;
        count_ += member ? 1 : -1;
        if (word != 0) wordsSet_ |= uint64_t{1} << w;
        else wordsSet_ &= ~(uint64_t{1} << w);
    }
    // The lowest member in [from, to) (within 0..1999), or -1.
    int Lowest(int from, int to) const {
        for (int s = from; s < to;) {
            const int w = s / 64;
            const uint64_t word = words_[static_cast<size_t>(w)] >> (s % 64);
            if (word != 0) {
                const int found = s + std::countr_zero(word);
                return found < to ? found : -1;
            }
            // On to the next word that holds a member.
            const uint64_t later = w + 1 < 64 ? wordsSet_ & (~uint64_t{0} << (w + 1)) : 0;
            if (later == 0) break;
            s = std::countr_zero(later) * 64;
        }
        return -1;
    }

private:
    std::array<uint64_t, kWords> words_{};
    uint64_t wordsSet_ = 0;  // bit w set: words_[w] is not 0
    int count_ = 0;
};

struct Index {
    bool built = false;
    KeyIndex<uint32_t> mmsi{kNoMmsi};
    KeyIndex<int32_t> number{kFreeNumber};
    SlotBits free;     // Number -1
    SlotBits noMmsi;   // dynamic Mmsi 0, which `mmsi` does not hold
    // The MMSI last looked up for a prefetch and the slot the index then held for it, which
    // stays the answer until the index changes; kNoMmsi when there is none.
    uint32_t probedMmsi = kNoMmsi;
    int probedSlot = -1;

    void Take(int slot) {
        probedMmsi = kNoMmsi;
        const Arpa_typ& t = TargetTable[static_cast<size_t>(slot)];
        mmsi.Set(slot, t.Dynamic.Mmsi);
        number.Set(slot, t.Number);
        free.Set(slot, t.Number == kFreeNumber);
        noMmsi.Set(slot, t.Dynamic.Mmsi == kNoMmsi);
    }
};

// One for the process, made before the program runs (constinit: no caller can meet it unmade)
// and built at the first question: a plain object, so that the many questions of a sentence
// pay no guard for it.
constinit Index TheIndexOfTable;

Index& TheIndex() { return TheIndexOfTable; }

Index& BuiltIndex() {
    Index& index = TheIndex();
    if (!index.built) IndexTargetTable();
    return index;
}

}  // namespace

void IndexTargetTable() {
    Index& index = TheIndex();
    index.mmsi.Clear();
    index.number.Clear();
    index.free.Clear();
    index.noMmsi.Clear();
    index.probedMmsi = kNoMmsi;
    index.built = true;
    for (int s = kTargetSlots - 1; s >= 0; --s) index.Take(s);  // from the top: no rescans
}

void NoteTargetSlot(int slot) {
    if (slot < 0 || slot >= kTargetSlots) return;
    Index& index = TheIndex();
    if (index.built) index.Take(slot);
}

int SlotOfMmsi(uint32_t mmsi) {
    const Index& index = BuiltIndex();
    int s = mmsi == kNoMmsi              ? index.noMmsi.Lowest(0, kTargetSlots)
            : mmsi == index.probedMmsi ? index.probedSlot
                                       : index.mmsi.Find(mmsi);
    if (s >= 0 && TargetTable[static_cast<size_t>(s)].Dynamic.Mmsi != mmsi) {
        IndexTargetTable();
        s = mmsi == kNoMmsi ? TheIndex().noMmsi.Lowest(0, kTargetSlots) : TheIndex().mmsi.Find(mmsi);
    }
    return s;
}

void PrefetchSlotOfMmsi(uint32_t mmsi) {
    Index& index = TheIndex();
    if (mmsi == kNoMmsi || !index.built) return;
    const int s = index.mmsi.Find(mmsi);
    index.probedMmsi = mmsi;
    index.probedSlot = s;
    if (s < 0) return;
    const char* const slot = reinterpret_cast<const char*>(&TargetTable[static_cast<size_t>(s)]);
    constexpr size_t kFirst = offsetof(Arpa_typ, ReportedPos), kEnd = sizeof(Arpa_typ), kLine = 64;
    for (size_t at = kFirst; at < kEnd + kLine - 1; at += kLine) __builtin_prefetch(slot + std::min(at, kEnd - 1), 1);
}

int SlotOfNumber(int32_t number) {
    if (number == kFreeNumber) return FirstFreeSlot(0, kTargetSlots);
    int s = BuiltIndex().number.Find(number);
    if (s >= 0 && TargetTable[static_cast<size_t>(s)].Number != number) {
        IndexTargetTable();
        s = TheIndex().number.Find(number);
    }
    return s;
}

int FirstFreeSlot(int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, kTargetSlots);
    const Index& index = BuiltIndex();
    if (index.free.Count() == 0) return -1;  // the table is full: a taken slot is never free
    const int found = index.free.Lowest(from, to);
    if (found < 0 || TargetTable[static_cast<size_t>(found)].Number == kFreeNumber) return found;
    IndexTargetTable();  // a writer took the slot without telling the index
    return index.free.Lowest(from, to);
}

}  // namespace korvan::sentences
