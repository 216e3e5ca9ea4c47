#pragma once
// The rules that decide whether a mariner object is usable, shared by the consistency check
// and the rebuild: how an object's chain of points is measured, when a track, route or line is
// empty, when a circle or rectangle is too small to be seen, and when a route is a replica of
// another whose points it has lost.

#include <cstdint>
#include <optional>

#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair {

struct PointChain {
    int count = 0;
    float lengthNm = 0;          // summed in single precision
    bool sequenceError = false;  // numbers neither n nor n + 1 for the n-th point (from 0)
};

// The chain of `owner` in the open point file (index 5): each leg along the ellipsoid, or
// along the rhumb line when the point's leg type is 0.
PointChain MeasurePointChain(rec::RecordEngine& engine, int32_t owner);
// Rhumb-line distance in nautical miles; 0 for equal positions.
double RhumbLineDistance(const ce::GeoPoint& from, const ce::GeoPoint& to);

// At least two points and at least 0.01 NM long.
bool IsUsableChain(int count, float lengthNm);
// A circle or rectangle whose corners differ by less than 40 in longitude and 20 in latitude
// (1/600000 degree).
bool IsTooSmall(const objects::IdRecord& record);

// A route numbered above 9999 that has fewer points and less length than its source route
// (its number mod 10000) takes the source route's chain: `chain` becomes the source's and its
// number is returned. `ownChain` is the replica's own measurement. `sourceChain` receives the
// source route's measurement (for its sequence-error flag).
std::optional<int32_t> FindReplicaSource(rec::RecordEngine& engine, const objects::IdRecord& record,
                                         PointChain& chain, PointChain* sourceChain = nullptr);

}  // namespace korvan::repair
