#include "sentences/ownship/OwnShipSnapshot.h"

#include <mutex>

#include "sentences/SnapshotPool.h"

namespace korvan::sentences {

namespace {

std::mutex& SnapshotMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const OwnShipSnapshot>& Current() {
    static std::shared_ptr<const OwnShipSnapshot> current = std::make_shared<const OwnShipSnapshot>();
    return current;
}

SnapshotPool<OwnShipSnapshot> Pool;

}  // namespace

void PublishOwnShipSnapshot() {
    // Only the main thread replaces the current snapshot, so it may read it without the lock.
    const std::shared_ptr<OwnShipSnapshot> next = Pool.Take(Current().get());
    next->sensors = OwnShipSensors;
    next->positions = PositionSensors;
    std::lock_guard lock(SnapshotMutex());
    next->tick = Current()->tick + 1;
    Current() = next;
}

std::shared_ptr<const OwnShipSnapshot> CurrentOwnShipSnapshot() {
    std::lock_guard lock(SnapshotMutex());
    return Current();
}

}  // namespace korvan::sentences
