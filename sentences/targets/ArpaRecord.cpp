#include "sentences/targets/ArpaRecord.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "sentences/targets/TargetIndex.h"

namespace korvan::sentences {

std::array<Arpa_typ, kTableSlots> TargetTable{};

namespace {

// The table is some 6 MB, every page of which the first pass below writes: in 2 MB pages the
// kernel clears it in a few steps instead of faulting in some 1500 small pages one by one.
// Where the kernel offers no large pages the advice is ignored.
void AdviseLargePages() {
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<uintptr_t>(TargetTable.data());
    const uintptr_t end = begin + sizeof TargetTable;
    const uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1), last = end & ~(kLargePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void InitTargetTable() {
    static const bool advised = (AdviseLargePages(), true);
    (void)advised;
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

void CopyFixedText(char* field, size_t width, const char* text) {
    if (width == 0) return;
    const size_t n = text ? strnlen(text, width - 1) : 0;
    std::memcpy(field, text ? text : "", n);
    std::memset(field + n, 0, width - n);
}

}  // namespace korvan::sentences
