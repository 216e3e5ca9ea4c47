#include "sentences/ownship/OwnShipSnapshot.h"

#include <mutex>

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

}  // namespace

void PublishOwnShipSnapshot() {
    auto next = std::make_shared<OwnShipSnapshot>();
    next->sensors = OwnShipSensors;
    next->positions = PositionSensors;
    std::lock_guard lock(SnapshotMutex());
    next->tick = Current()->tick + 1;
    Current() = std::move(next);
}

std::shared_ptr<const OwnShipSnapshot> CurrentOwnShipSnapshot() {
    std::lock_guard lock(SnapshotMutex());
    return Current();
}

}  // namespace korvan::sentences
