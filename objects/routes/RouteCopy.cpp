/*
 * Stores the route in hand as a new route object: its leg kinds are prepared in place, records are
 * built from it, and these are written under a new id with the source route's index lines. The
 * preparation changes the caller's route, so a copy that fails puts the kinds back, while after a
 * stored copy the prepared kinds stay.
 */
#include "objects/routes/RouteCopy.h"

#include <climits>
#include <string>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/routes/StoredRouteWrite.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

constexpr uint8_t kStretchStart = 1;
constexpr uint8_t kStretchInside = 2;
constexpr int kMinimumWaypoints = 2;

// The index lines of the stored route `routeId`, as records to store again.
std::vector<StoredIndexLine> IndexLinesOf(TDbObj& store, int32_t routeId)
{
    std::vector<StoredIndexLine> lines;
    if (routeId == 0) return lines;
    rec::RecordEngine& engine = store.Engine();
    IdRecord line;
    // The key holds the kind and the line's own id, not the route, so the whole kind is read and
    // the route id in `time` compared. INT32_MIN lets negative ids in.
    for (rec::Status s =
             engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, INT32_MIN), rec::Bytes(line));
         s == rec::kNoError && line.kind == kKindIndexLine; s = engine.ReadNext(KindIdIndex, rec::Bytes(line)))
        if (int32_t(line.time) == routeId) lines.push_back(line);
    return lines;
}

}  // namespace

// Kinds 0 2 2 1 0 become 0 1 2 2 0. A zero inside a stretch does not end it. A second run can
// change the result again: 1 1 1 1 becomes 1 2 1 2, then 1 2 2 1.
void PrepareCopiedLegKinds(core::R_typ& route, bool routeLoaded)
{
    if (routeLoaded) return;
    bool inStretch = false;
    for (int i = 0; i < route.count && i < core::kRouteMaxWaypoints; ++i) {
        uint8_t& kind = route.waypoints[i].legGeometry;
        if (!inStretch) {
            if (kind == 0) continue;
            inStretch = true;
            if (kind == kStretchInside) kind = kStretchStart;
        } else if (kind == kStretchStart) {
            kind = kStretchInside;
            inStretch = false;
        }
    }
}

int32_t CopyRouteToStore(TDbObj& store, core::R_typ& route, const RouteCopyOptions& options)
{
    std::vector<uint8_t> kindsBefore;
    // The same bounds as in PrepareCopiedLegKinds, so each kind it can change is kept.
    for (int i = 0; i < route.count && i < core::kRouteMaxWaypoints; ++i) kindsBefore.push_back(route.waypoints[i].legGeometry);
    // A copy that is not stored leaves the route in the editor as it was.
    const auto restore = [&] {
        for (size_t i = 0; i < kindsBefore.size(); ++i) route.waypoints[i].legGeometry = kindsBefore[i];
        return 0;
    };
    PrepareCopiedLegKinds(route, options.routeLoaded);
    StoredRouteRecords records =
        RouteRecordsOf(route, options.now, options.replicationActive ? kReplicatedStoredRouteType : kStoredRouteType);
    // Counts the records built, not route.count, and comes before a new id is asked for.
    if (int(records.points.size()) < kMinimumWaypoints) return restore();
    records.header.id = store.NewObjectId(kRouteIdRange);
    records.indexLines = IndexLinesOf(store, route.routeId);
    const rec::Status s = WriteStoredRoute(store, records);
    if (s != rec::kNoError) {
        win::LogError("CopyRouteToStore", "the copy of route " + std::to_string(route.routeId) +
                                              " was not stored: status " + std::to_string(s));
        return restore();
    }
    return records.header.id;
}

}  // namespace korvan::objects
