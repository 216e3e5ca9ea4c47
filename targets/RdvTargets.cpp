#include "targets/RdvTargets.h"

#include <algorithm>
#include <array>

#include "sentences/targets/ArpaRecord.h"

namespace korvan::targets {

bool RDVManager::IsRdvTarget(int32_t slot) const {
    if (!sentences::IsUsedTargetSlot(slot)) return false;
    return std::any_of(targets_.begin(), targets_.end(), [slot](const RDVTarget& t) { return t.Slot == slot; });
}

void RDVManager::SetRdvTarget(int32_t slot, bool on) {
    if (!sentences::IsUsedTargetSlot(slot)) return;
    const auto marked = std::find_if(targets_.begin(), targets_.end(), [slot](const RDVTarget& t) { return t.Slot == slot; });
    if (!on) {
        if (marked != targets_.end()) targets_.erase(marked);
        Changed = true;
        return;
    }
    if (marked != targets_.end()) return;
    if (targets_.size() >= kMaxTargets) targets_.erase(targets_.begin());
    std::array<int, 4> uses{};
    for (const RDVTarget& t : targets_) ++uses[static_cast<size_t>(t.Group)];
    int group = 0;
    const auto unused = std::find(uses.begin(), uses.end(), 0);
    if (unused != uses.end()) {
        group = static_cast<int>(unused - uses.begin());
    } else {
        const auto fewer = std::find_if(uses.begin(), uses.end(), [](int n) { return n < 2; });
        if (fewer != uses.end()) group = static_cast<int>(fewer - uses.begin());
    }
    targets_.push_back({slot, group});
    Changed = true;
}

void RDVManager::DropFreedTargets() {
    std::erase_if(targets_, [](const RDVTarget& t) { return !sentences::IsUsedTargetSlot(t.Slot); });
}

RDVManager& TheRdvManager() {
    static RDVManager manager;
    return manager;
}

}  // namespace korvan::targets
