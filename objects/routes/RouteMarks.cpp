// The marks of the active route's waypoints that the route record does not carry: the symbol
// bits of their stored points and the route index lines on their legs, read from the store.

#include <algorithm>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/routes/RouteTable.h"

namespace korvan::objects {

namespace {
constexpr int32_t kNotStoredRoute = 0xFFFF;  // a route kept in memory alone
}

void RouteTable::ReadMarks() {
    const core::R_typ* route = core::ActiveRoute;
    if (!route || !StoreConnected()) return;
    marks = WaypointMarks{};
    if (route->routeId == 0 || route->routeId == kNotStoredRoute) return;
    const int count = std::clamp(route->count, 0, core::kRouteMaxWaypoints);
    const bool forward = program_.RouteForward();
    rec::RecordEngine& engine = store_->Engine();
    // Slot i shows stored point i + 1, or count - i when the route is shown reversed.
    for (int i = 0; i < count; ++i) {
        PointRecord point;
        const uint16_t number = uint16_t(forward ? i + 1 : count - i);
        if (engine.ReadEqual(PointIndex, StoreKey::Point(engine, route->routeId, number), rec::Bytes(point)) ==
            rec::kNoError)
            marks.wpFlags[size_t(i)] = uint8_t(point.depthScale & 0xFF);
    }
    // An index line lies on leg L of the stored order (stored points L + 1 to L + 2); the leg
    // is kept on its first point's slot.
    IdRecord line;
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, 0), rec::Bytes(line));
         s == rec::kNoError && line.kind == kKindIndexLine; s = engine.ReadNext(KindIdIndex, rec::Bytes(line))) {
        if (int32_t(line.time) != route->routeId || line.type < 0 || line.type >= count - 1) continue;
        const int slot = forward ? line.type : count - 1 - line.type;
        marks.hasIndexLine[size_t(slot)] = 1;
        marks.storedForward[size_t(slot)] = forward ? 1 : 0;
    }
}

}  // namespace korvan::objects
