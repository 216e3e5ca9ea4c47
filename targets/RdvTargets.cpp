#include "targets/RdvTargets.h"

#include <algorithm>
#include <array>
#include <exception>

#include "core/state/RouteRecord.h"
#include "platform/win/Trace.h"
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

void RDVManager::UpdateTarget(const ce::GeoPoint& ownPosition, double ownSpeedKn) {
    Points.clear();
    OwnPos = ownPosition;
    OwnSog = ownSpeedKn;
    if (window_ == nullptr || core::PrimaryRoute.count <= 1 || !window_->WaypointPanelVisible()) {
        Dragging = false;
        return;
    }
    DropFreedTargets();
    // The dragged point's own-speed search is not part of this planner: a drag ends, and the
    // hover target's point is computed at the own speed like the others.
    Dragging = false;
    OwnShipOnRoute own = window_->OwnShipOnPrimaryRoute();
    own.position = ownPosition;
    const double now = window_->Now();
    for (const RDVTarget& t : targets_) {
        try {
            const sentences::Arpa_typ& target = sentences::TargetTable[static_cast<size_t>(t.Slot)];
            if (target.Sog >= core::kNotAvailable || target.Cog >= core::kNotAvailable) continue;  // no motion known
            const RouteTarget moving{target.Pos, target.Cog, target.Sog};
            std::optional<RDVPoint> point = RouteRendezvous(core::PrimaryRoute, own, moving, ownSpeedKn, now);
            if (!point) continue;
            point->Slot = t.Slot;
            const core::PixelPoint screen = window_->ToMainViewPixels(point->Pos);
            point->ScreenX = screen.x;
            point->ScreenY = screen.y;
            Points.push_back(*point);
        } catch (const std::exception& e) {
            win::Trace("RDVManager::UpdateTarget", e.what());
        }
    }
    Changed = false;
}

RDVManager& TheRdvManager() {
    static RDVManager manager;
    return manager;
}

}  // namespace korvan::targets
