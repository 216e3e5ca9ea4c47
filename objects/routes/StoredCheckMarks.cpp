/*
 * Brings the stored points of a route in line with a check result by a read, compare and update
 * pass over the waypoints, one point record at a time. No transaction is opened here: a record
 * that fails does not stop the pass, which goes on with the next point.
 */
#include "objects/routes/StoredCheckMarks.h"

#include <algorithm>
#include <string>

#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {
constexpr int32_t kRouteKeptInMemory = 0xFFFF;
constexpr uint16_t kFlagsLowByte = 0x00FF;
}  // namespace

int StoreRouteCheckMarks(TDbObj& store, const core::R_typ& route, bool forward, std::optional<int16_t> safetyCoding)
{
    if (route.routeId == 0 || route.routeId == kRouteKeptInMemory) return 0;
    rec::RecordEngine& engine = store.Engine();
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    int rewritten = 0;
    for (int slot = 0; slot < count; ++slot) {
        // With five waypoints in reversed order, slot 0 is stored point 5 and slot 4 is stored
        // point 1.
        const uint16_t number = uint16_t(forward ? slot + 1 : count - slot);
        PointRecord point;
        if (engine.ReadEqual(PointIndex, StoreKey::Point(engine, route.routeId, number), rec::Bytes(point)) != rec::kNoError)
            continue;
        const uint8_t marks = route.waypoints[slot].checkBits;
        const uint16_t flags = uint16_t(point.depthScale);
        bool differs = (flags & kFlagsLowByte) != marks;
        // The high byte stays: flags 0x1204 with marks 0x30 become 0x1230.
        if (differs) point.depthScale = int16_t((flags & ~kFlagsLowByte) | marks);
        // Tests the stored number, not the slot: a reversed route has its first stored point in
        // the last slot.
        if (number == 1 && safetyCoding && point.course != *safetyCoding) {
            point.course = *safetyCoding;
            differs = true;
        }
        if (!differs) continue;
        if (const rec::Status s = engine.UpdateRecord(kPointFile, rec::Bytes(point)); s != rec::kNoError) {
            win::LogError("StoreRouteCheckMarks", "rewriting point " + std::to_string(number) + " of route " +
                                                       std::to_string(route.routeId) + ": status " + std::to_string(s));
            continue;
        }
        ++rewritten;
    }
    return rewritten;
}

}  // namespace korvan::objects
