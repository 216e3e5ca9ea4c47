#include "sentences/targets/ArpaRecord.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "sentences/targets/TargetIndex.h"

namespace korvan::sentences {

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

}  // namespace

// Aligned to a large page, so that the large pages below cover the whole table but its last
// few kilobytes.
alignas(kLargePage) std::array<Arpa_typ, kTableSlots> TargetTable{};

namespace {

// The table is some 6 MB, every page of which the first pass below writes: in 2 MB pages the
// kernel clears it in a few steps instead of faulting in some 1500 small pages one by one.
// Where the kernel offers no large pages the advice is ignored.
void AdviseLargePages() {
    const auto begin = reinterpret_cast<uintptr_t>(TargetTable.data());
    const uintptr_t end = begin + sizeof TargetTable;
    // The large page that holds the table's end reaches into what follows it in memory, where
    // there is such memory; else the advice stops at the last whole large page.
    const uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t whole = end & ~(kLargePage - 1), covering = (end + kLargePage - 1) & ~(kLargePage - 1);
    if (::madvise(reinterpret_cast<void*>(first), covering - first, MADV_HUGEPAGE) != 0 && whole > first)
        ::madvise(reinterpret_cast<void*>(first), whole - first, MADV_HUGEPAGE);
}

// Given at the program's start, before anything touches the memory it covers: a large page can
// only be had for a range in which no small page is in use yet.
[[maybe_unused]] const bool kTableAdvised = (AdviseLargePages(), true);

}  // namespace

void InitTargetTable() {
    for (Arpa_typ& slot : TargetTable) {
        std::memset(&slot, 0, sizeof slot);
        slot.Number = -1;
        slot.Dynamic.Repeat = 3;
        slot.Dynamic.Heading = 4095;
        slot.Acquisition = 'N';
    }
    IndexTargetTable();
}

void ClearTargetTable() {
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
        slot.Number = -1;
        slot.LostState = 0;
        slot.Dynamic.Mmsi = 0;
        slot.Dynamic.Repeat = 3;
    }
    IndexTargetTable();
}

void FreeTargetSlot(int slot) {
    if (slot < 0 || slot >= kTargetSlots) return;
    Arpa_typ& t = TargetTable[static_cast<size_t>(slot)];
    t.Number = -1;
    t.LostState = 0;
    t.Dynamic.Repeat = 3;
    NoteTargetSlot(slot);
}

int TakeSimulatedTargetSlot(const ce::GeoPoint& start) {
    const int slot = FirstFreeSlot(0, kAnyTargetSlotsEnd);
    if (slot < 0) return -1;
    Arpa_typ& t = TargetTable[static_cast<size_t>(slot)];
    std::memset(&t.Dynamic, 0, sizeof t.Dynamic);
    t.Dynamic.Heading = 4095;
    t.Dynamic.Repeat = 3;
    std::memset(&t.Static, 0, sizeof t.Static);
    t.Kind = kKindSimulated;
    CopyFixedText(t.Name, sizeof t.Name, "SIM. TARGET");
    t.TrackGeo[kTrackHistoryPoints] = start;
    t.Pos = start;
    t.ReportedPos = start;
    t.Cog = t.Sog = t.Tcpa = t.Cpa = t.Bcr = t.Bct = kNotAvailable;
    t.Flags = 0;
    t.Acquisition = 'N';
    t.Association = 0;
    t.Activated = 0;
    t.ActivatedManually = 0;
    t.Age = 0;
    t.TrackCount = 0;
    t.TrailRequest = 0;
    t.TrailCount = 0;
    t.LostState = 0;
    t.Colour = 3;
    t.Shown = 1;
    t.Number = slot + 1;  // in use: the target pass moves it, the chart shows it as "s<number>"
    NoteTargetSlot(slot);
    return slot;
}

void CopyFixedText(char* field, size_t width, const char* text) {
    if (width == 0) return;
    const size_t n = text ? strnlen(text, width - 1) : 0;
    std::memcpy(field, text ? text : "", n);
    std::memset(field + n, 0, width - n);
}

}  // namespace korvan::sentences
