/*
 * Collects one object's points by scanning the point index from its number 0 and converting each
 * to a chart position, until another object's record or a route's extra slots begin.
 */
#include "overlay/objects/StoredObjectPoints.h"

#include "core/state/RouteRecord.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "overlay/objects/ObjectStoreWrites.h"

namespace korvan::overlay {

std::vector<ce::GeoPoint> StoredPointsOf(objects::TDbObj& store, int32_t id)
{
    std::vector<ce::GeoPoint> points;
    rec::RecordEngine& engine = store.Engine();
    objects::PointRecord p;
    // ReadAtLeast may land on another object's point, so the id is checked from the first record
    // on.
    for (rec::Status s = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, id, 0), rec::Bytes(p));
         s == rec::kNoError && p.id == id && p.number < core::kRouteExtraFirstSlot;
         s = engine.ReadNext(objects::PointIndex, rec::Bytes(p)))
        points.push_back(ChartPositionOf(p.lat, p.lon));
    return points;
}

}  // namespace korvan::overlay
