#include "sentences/targets/ArpaRecord.h"

#include <cstring>

#include "sentences/targets/TargetIndex.h"

namespace korvan::sentences {

std::array<Arpa_typ, kTableSlots> TargetTable{};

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

void CopyFixedText(char* field, size_t width, const char* text) {
    if (width == 0) return;
    const size_t n = text ? strnlen(text, width - 1) : 0;
    std::memcpy(field, text ? text : "", n);
    std::memset(field + n, 0, width - n);
}

}  // namespace korvan::sentences
