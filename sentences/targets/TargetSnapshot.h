#pragma once
// The targets as the output threads see them: the main thread publishes one consistent copy of
// the used slots per tick, and a reader takes the whole copy, so one output cycle never mixes
// two ticks and no thread reads a slot that the main thread is writing.

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

// What the output threads read of one used slot.
struct TargetSnapshotEntry {
    int16_t slot = -1;
    int32_t number = -1;
    int8_t kind = 0;
    char status = 0;
    float distanceNm = 0.0f;
    float bearingDeg = 0.0f;
    float sogKnots = 0.0f;
    float cogDeg = 0.0f;
    float cpaNm = 0.0f;
    float tcpaMinutes = 0.0f;
    ce::GeoPoint position{};
    uint32_t mmsi = 0;
    char name[34] = {};
    char callSign[8] = {};
    char shipName[21] = {};
    char destination[21] = {};
};

struct TargetSnapshot {
    uint64_t tick = 0;                         // counts publications; 0 before the first one
    std::vector<TargetSnapshotEntry> targets;  // used slots 0..1999 in slot order
};

// Main thread: copies the used slots of the target table into a new snapshot and makes it the
// current one.
void PublishTargetSnapshot();

// Any thread: the current snapshot (never null; an empty one before the first publication).
std::shared_ptr<const TargetSnapshot> CurrentTargetSnapshot();

}  // namespace korvan::sentences
