// A finished route check's findings go with the stored route, through the program's start-up
// on the imported NOAA chart: each waypoint's leg and turn marks into its point record's
// waypoint flags and the safety coding the check ran with into the first point, so that the
// route editor's leg symbols show them when it reads the route back.

#include <gtest/gtest.h>

#include <cstdint>

#include "alerts/windows/TAlarmDlg.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "objects/routes/StoredRouteWrite.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::mainwindow {
namespace {

class RouteCheckMarksStartupTest : public test::NoaaImportedChartTest {
protected:
    objects::PointRecord Stored(int32_t id, uint16_t number)
    {
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        objects::PointRecord point;
        EXPECT_EQ(engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, number), rec::Bytes(point)),
                  rec::kNoError);
        return point;
    }
};

TEST_F(RouteCheckMarksStartupTest, TheFinishedChecksMarksGoWithTheStoredRoute)
{
    // A safety contour of 30 m: the bay's waters are shallower, so the legs have findings.
    if (!StartOnTheNoaaChart({}, "[MenuSetup]\nsafety=30\nsafety_depth=30\n")) GTEST_SKIP() << "no NOAA cell";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    ASSERT_NE(form->AlarmDlg, nullptr);

    // Three waypoints across the channel, stored as the route files store a route.
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.count = 3;
    route.defaultXtd = 5;  // 0.05 NM either side
    const double lons[] = {-76.43, -76.41, -76.39};
    for (int i = 0; i < 3; ++i) {
        const ce::GeoPoint at = ce::geo::toGeoPoint(lons[i], 38.91);
        route.waypoints[i].lon = at.lon;
        route.waypoints[i].lat = at.lat;
        route.waypoints[i].legCourse = 90;
    }
    objects::StoredRouteRecords records = objects::RouteRecordsOf(route, 1'700'000'000u, objects::kStoredRouteType);
    records.header.id = 4301;
    ASSERT_EQ(objects::WriteStoredRoute(mariners->store, records), rec::kNoError);
    route.routeId = records.header.id;
    for (uint16_t number : {1, 2, 3}) ASSERT_EQ(Stored(route.routeId, number).depthScale, 0) << "no marks before the check";
    core::ActiveRoute = &route;

    ASSERT_TRUE(CheckTheActiveRoute()) << "the check ended";
    ASSERT_EQ(form->AlarmDlg->mode, 1);
    int marked = 0;
    for (int slot = 0; slot < route.count; ++slot) {
        EXPECT_EQ(Stored(route.routeId, uint16_t(slot + 1)).depthScale & 0xFF, route.waypoints[slot].checkBits)
            << "waypoint " << slot + 1;
        marked += route.waypoints[slot].checkBits != 0;
    }
    EXPECT_GT(marked, 0) << "the legs' findings mark them";
    EXPECT_EQ(Stored(route.routeId, 1).course, StoredSafetyCodingOf(*form)) << "the safety coding of the check";
    route = core::R_typ{};
}

}  // namespace
}  // namespace korvan::mainwindow
