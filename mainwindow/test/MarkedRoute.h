#pragma once
// A route stored as a station changed it: marked for the partner station (27), with its points.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/userdata/UserDataStore.h"

namespace korvan::mainwindow::test {

// Stores route `id` named `name` starting at `latDeg` N, 10.5 E, with `points` points 1, 2, ...
// (its header counts them and a length); the header as stored.
inline objects::IdRecord StoreMarkedRoute(objects::TDbObj& store, int32_t id, const char* name, double latDeg,
                                          int points = 2)
{
    rec::RecordEngine& engine = store.Engine();
    objects::IdRecord route;
    route.kind = objects::kKindRoute;
    route.id = id;
    route.lat1 = objects::StoreUnits(latDeg);
    route.lon1 = objects::StoreUnits(10.5);
    route.time = 1'700'000'000u;
    route.type = objects::kReplicatedRouteType;
    route.count = int16_t(points);
    route.length = points > 1 ? 17 : 0;
    std::strncpy(route.text, name, sizeof route.text - 1);
    EXPECT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(route)), 0);
    for (int n = 1; n <= points; ++n) {
        objects::PointRecord p;
        p.id = route.id;
        p.number = uint16_t(n);
        p.lat = route.lat1 + n * 1000;
        p.lon = route.lon1;
        EXPECT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    return route;
}

}  // namespace korvan::mainwindow::test
