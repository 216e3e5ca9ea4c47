#pragma once
// The one way a whole route goes into the object store: its header (Id record), one point
// record per waypoint with the waypoint's text, and the index lines bound to its waypoints,
// written whole or not at all. The route file imports, the route copy and the route planning
// link build the records; this write stores them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::objects {

class TDbObj;

inline constexpr int16_t kStoredRouteType = 2;            // header type of a route
inline constexpr int16_t kReplicatedStoredRouteType = 27;  // while routes go to the partner station
inline constexpr int kRouteIdRange = 2;                    // NewObjectId range of routes
inline constexpr int kIndexLineIdRange = 5;                // NewObjectId range of index lines

// One waypoint: its point record (id and number are set by the write) and its text (UTF-8,
// stored in the single-byte code page, cut to what a text record holds; none when empty).
struct StoredRoutePoint {
    PointRecord point;
    std::string text;
};

// One index line bound to a waypoint of the route (kind 10; its id and route id are set by the
// write; `type` is the 0-based index of its waypoint).
using StoredIndexLine = IdRecord;

struct StoredRouteRecords {
    IdRecord header;  // kind 2, id, start position, time, type and name set by the builder
    std::vector<StoredRoutePoint> points;
    std::vector<StoredIndexLine> indexLines;
};

// The records of a route in memory, as the route files and the route copy store it: every
// waypoint whose leg geometry is not 2 (the cut points of a great-circle leg), numbered from 1,
// the first one holding the route's default turn radius, cross-track limit and speed, its text
// led by the route's tagged texts ({FR}, {TO}, {OW}, {TG}, {PW}). The header gets the start
// position, `now` and the route's name; its id is left to the caller.
StoredRouteRecords RouteRecordsOf(const core::R_typ& route, uint32_t now, int16_t headerType);

// Stores the route: the header is added, its start longitude moved east one unit at a time
// while that position is taken (at most 1000 tries); then the points and their texts, and the
// index lines with new ids, placed the same way (one the store refuses is logged and left out). Inside a transaction of the caller the records join it (the caller
// commits or aborts); otherwise they are committed here, or nothing is stored. Returns the
// first failing engine status (kNoError when stored).
rec::Status WriteStoredRoute(TDbObj& store, StoredRouteRecords& route);

}  // namespace korvan::objects
