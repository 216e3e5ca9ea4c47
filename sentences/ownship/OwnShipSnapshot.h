#pragma once
// The own-ship state as the output threads see it: the main thread publishes one consistent
// copy per tick, and a reader takes the whole copy, so one output cycle never mixes values of
// two ticks and no thread reads what the main thread is writing.

#include <array>
#include <cstdint>
#include <memory>

#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

struct OwnShipSnapshot {
    uint64_t tick = 0;  // counts publications; 0 before the first one
    OwnShipSensorState sensors;
    std::array<PositionSensor, 2> positions;
};

// Main thread: copies OwnShipSensors and PositionSensors into a new snapshot and makes it the
// current one.
void PublishOwnShipSnapshot();

// Any thread: the current snapshot (never null; an empty one before the first publication).
// The copy stays valid for as long as the caller holds it.
std::shared_ptr<const OwnShipSnapshot> CurrentOwnShipSnapshot();

}  // namespace korvan::sentences
