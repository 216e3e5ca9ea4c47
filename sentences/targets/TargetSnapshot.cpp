/*
 * Rebuilds a list of the occupied TargetTable slots and swaps it in through one atomic shared
 * pointer. A snapshot is filled completely before the swap, and a reader's shared_ptr keeps the
 * one it loaded alive after later publications.
 */
#include "sentences/targets/TargetSnapshot.h"

#include <atomic>
#include <cstring>

#include "sentences/SnapshotPool.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::sentences {

namespace {

std::atomic<std::shared_ptr<const TargetSnapshot>>& Current() {
    // Starts with an empty snapshot, so the dereference for the tick below is valid on the first
    // publication.
    static std::atomic<std::shared_ptr<const TargetSnapshot>> current{std::make_shared<const TargetSnapshot>()};
    return current;
}

SnapshotPool<TargetSnapshot> Pool;

}  // namespace

void PublishTargetSnapshot() {
    const std::shared_ptr<TargetSnapshot> next = Pool.Take(Current().load().get());
    next->targets.clear();
    for (int s = 0; s < kTargetSlots; ++s) {
        const Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        // Free slots leave no gap: with only slots 0 and 7 used, targets[1].slot is 7.
        if (t.Number == -1) continue;
        TargetSnapshotEntry& e = next->targets.emplace_back();
        e.slot = static_cast<int16_t>(s);
        e.number = t.Number;
        e.kind = t.Kind;
        e.status = t.Status;
        e.distanceNm = t.Distance;
        e.bearingDeg = t.Bearing;
        e.sogKnots = t.Sog;
        e.cogDeg = t.Cog;
        e.cpaNm = t.Cpa;
        e.tcpaMinutes = t.Tcpa;
        const ce::GeoPoint position = t.Pos;
        e.position = position;
        e.mmsi = t.Dynamic.Mmsi;
        std::memcpy(e.name, t.Name, sizeof e.name);
        std::memcpy(e.callSign, t.Static.CallSign, sizeof e.callSign);
        std::memcpy(e.shipName, t.Static.ShipName, sizeof e.shipName);
        std::memcpy(e.destination, t.Static.Destination, sizeof e.destination);
        // A text that fills its array loses its last character here, so name holds at most 33.
        e.name[sizeof e.name - 1] = 0;
        e.callSign[sizeof e.callSign - 1] = 0;
        e.shipName[sizeof e.shipName - 1] = 0;
        e.destination[sizeof e.destination - 1] = 0;
    }
    // Counts on from the published snapshot; this load and the store below are separate steps, so
    // only one thread may publish.
    next->tick = Current().load()->tick + 1;
    Current().store(next);
}

std::shared_ptr<const TargetSnapshot> CurrentTargetSnapshot() { return Current().load(); }

}  // namespace korvan::sentences
