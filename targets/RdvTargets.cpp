/*
 * Keeps the list of marked targets and computes their rendezvous points for the chart. Marking
 * gives a target a colour group; UpdateTarget then rebuilds Points from the target table, the
 * primary route and the own ship's state. A click on the hovered point starts a drag, during which
 * that target's point follows the chart cursor and sets OwnSog, until another click or a failed
 * update ends it.
 */
#include "targets/RdvTargets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

#include "core/state/RouteRecord.h"
#include "platform/win/Trace.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/RdvPick.h"

namespace korvan::targets {

bool RDVManager::IsRdvTarget(int32_t slot) const {
    // A slot freed since it was marked counts as unmarked at once, even before DropFreedTargets
    // removes it.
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
    // Marking again changes nothing, so the target keeps its group and its place in the order.
    if (marked != targets_.end()) return;
    // New marks go to the back, so the front one is the longest marked and makes room. It goes
    // before the groups are counted, which frees its group for the newcomer.
    if (targets_.size() >= kMaxTargets) targets_.erase(targets_.begin());
    std::array<int, 4> uses{};
    // Group is used as an index here, so it must stay within 0 to 3.
    for (const RDVTarget& t : targets_) ++uses[static_cast<size_t>(t.Group)];
    int group = 0;
    const auto unused = std::find(uses.begin(), uses.end(), 0);
    if (unused != uses.end()) {
        group = static_cast<int>(unused - uses.begin());
    } else {
        // With no group free, the first one used once is shared: uses of 2, 1, 1, 2 give group 1.
        // When none is below two, group 0 is taken.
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
    // Cleared before the checks below, so no old points stay on the chart when there is no route
    // or the panel is hidden.
    Points.clear();
    OwnPos = ownPosition;
    OwnSog = ownSpeedKn;
    if (window_ == nullptr || core::PrimaryRoute.count <= 1 || !window_->WaypointPanelVisible()) {
        Dragging = false;
        return;
    }
    DropFreedTargets();
    OwnShipOnRoute own = window_->OwnShipOnPrimaryRoute();
    own.position = ownPosition;
    const double now = window_->Now();
    // IsRdvTarget must come first: it rules out a negative or freed HoverTarget before
    // AddDraggedPoint indexes the target table with it. When the drag fails, the loop below
    // computes this target like the others.
    if (Dragging && (!IsRdvTarget(HoverTarget) || !AddDraggedPoint(own, now))) {
        OwnSog = ownSpeedKn;
        Dragging = false;
    }
    for (const RDVTarget& t : targets_) {
        // The dragged target already has its point; a second one would show it twice.
        if (Dragging && t.Slot == HoverTarget) continue;
        // Caught per target, so one failing computation does not cost the others their points.
        try {
            if (std::optional<RDVPoint> point = RoutePointOf(t.Slot, own, ownSpeedKn, now)) Points.push_back(*point);
        } catch (const std::exception& e) {
            win::Trace("RDVManager::UpdateTarget", e.what());
        }
    }
    Changed = false;
}

namespace {

// The target of a slot as it moves; none while its course or speed is not known.
std::optional<RouteTarget> MovingTarget(int32_t slot) {
    // The slot is not checked here; callers pass slots that have just been found in use.
    const sentences::Arpa_typ& target = sentences::TargetTable[static_cast<size_t>(slot)];
    if (target.Sog >= core::kNotAvailable || target.Cog >= core::kNotAvailable) return std::nullopt;
    return RouteTarget{target.Pos, target.Cog, target.Sog};
}

}  // namespace

std::optional<RDVPoint> RDVManager::RoutePointOf(int32_t slot, const OwnShipOnRoute& own, double ownSpeedKn,
                                                 double now) const {
    const std::optional<RouteTarget> moving = MovingTarget(slot);
    if (!moving) return std::nullopt;
    std::optional<RDVPoint> point = RouteRendezvous(core::PrimaryRoute, own, *moving, ownSpeedKn, now);
    if (!point) return std::nullopt;
    point->Slot = slot;
    // Uses window_ without a check, relying on UpdateTarget having returned early when it is null.
    const core::PixelPoint screen = window_->ToMainViewPixels(point->Pos);
    point->ScreenX = screen.x;
    point->ScreenY = screen.y;
    return point;
}

bool RDVManager::AddDraggedPoint(const OwnShipOnRoute& own, double now) {
    try {
        const std::optional<RouteTarget> moving = MovingTarget(HoverTarget);
        if (!moving) return false;
        std::optional<DraggedRendezvous> dragged =
            DragRendezvous(core::PrimaryRoute, own, *moving, window_->ChartCursorPosition(), OwnSog, now);
        if (!dragged) return false;
        RDVPoint& point = dragged->point;
        point.Slot = HoverTarget;
        const core::PixelPoint screen = window_->ToMainViewPixels(point.Pos);
        point.ScreenX = screen.x;
        point.ScreenY = screen.y;
        Points.push_back(point);
        OwnSog = dragged->ownSpeedKn;
        return true;
    } catch (const std::exception& e) {
        win::Trace("RDVManager::UpdateTarget", e.what());
        return false;
    }
}

bool RDVManager::ChartClick(int x, int y) {
    // While dragging, a click anywhere drops the point and is used up, so it cannot pick the point
    // up again.
    if (Dragging) {
        Dragging = false;
        Changed = true;
        return true;
    }
    if (HoverTarget < 0) return false;
    const bool hit = std::any_of(Points.begin(), Points.end(), [&](const RDVPoint& p) {
        // The hit area is a square around the point in main view pixels, its edge excluded.
        return p.Slot == HoverTarget && std::abs(p.ScreenX - x) < kRendezvousHoverPx && std::abs(p.ScreenY - y) < kRendezvousHoverPx;
    });
    if (hit) Dragging = true;
    return hit;
}

RDVManager& TheRdvManager() {
    // Created on the first call and shared by all callers, so marks and drag state exist once.
    static RDVManager manager;
    return manager;
}

}  // namespace korvan::targets
