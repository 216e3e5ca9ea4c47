/*
 * Stores small routes point by point and checks what loading them back gives. Store turns a
 * compact list of points into a header, point records and texts, and Load reads them into the
 * route record the fixture holds. That record and the options keep their values between loads
 * within a test, so a test replaces the record or sets the options again where a load must start
 * fresh.
 */
#include "objects/test/StoreFixture.h"

#include "core/settings/IniGlobals.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"

#include <cmath>
#include <memory>

namespace korvan::objects::test {
namespace {

struct StoredPoint {
    double latDeg, lonDeg;
    int16_t legSpeed = 0;  // 0.1 kn (point field windSpeed)
    int16_t geometry = 0;  // 0 rhumb line, 1 great circle
    std::string text;
    int16_t course = 0;    // first point: stored safety contour
    uint16_t number = 0;   // 0: next in order
    int16_t lane = 0;      // 0.01 NM (point field speed)
};

class RouteLoadTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Open();
        route = std::make_unique<core::R_typ>();
    }
    // The header takes its position from the first point, so points needs at least one entry, and
    // name has to fit in h.text. An explicit number does not advance n: after plain points 1 to 3
    // a critical point stays 501. A failed ASSERT leaves this helper, not the calling test.
    void Store(int32_t id, const char* name, const std::vector<StoredPoint>& points, uint16_t firstDepth = 0,
               int16_t firstMark = 0, int16_t firstAlarm = 0) {
        IdRecord h = Header(kKindRoute, id, StoreUnits(points[0].latDeg), StoreUnits(points[0].lonDeg));
        std::strcpy(h.text, name);
        ASSERT_EQ(Add(h), 0);
        uint16_t n = 0;
        for (const StoredPoint& sp : points) {
            PointRecord p;
            p.id = id;
            p.number = sp.number ? sp.number : ++n;
            p.lat = StoreUnits(sp.latDeg);
            p.lon = StoreUnits(sp.lonDeg);
            p.windSpeed = uint16_t(sp.legSpeed);
            p.windDirection = uint16_t(sp.geometry);
            p.course = sp.course;
            p.speed = sp.lane;
            // Point 1 also carries the route's defaults: depth comes back as defaultRadius, mark
            // as defaultXtd and alarmValue as defaultSpeed. With zeros the loader falls back on
            // the last-used values in the options.
            if (p.number == 1) {
                p.depth = firstDepth;
                p.mark = firstMark;
                p.alarmValue = firstAlarm;
            }
            ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
            if (!sp.text.empty()) {
                ASSERT_EQ(AddText(id, p.number, sp.text), 0);
            }
        }
    }
    // The route is passed as it stands, with the waypoints of an earlier Load still in it, which
    // the joining test relies on.
    RouteLoadOutcome Load(int32_t id) {
        RouteLoadOutcome out;
        EXPECT_TRUE(db->LoadStoredRoute(id, *route, options, out));
        return out;
    }
    static double LonDeg(const core::WP_typ& wp) { return ce::geo::nrm2deg(wp.lon); }

    std::unique_ptr<core::R_typ> route;
    // The contour of 10 equals the course of 10 stored in several first points below; a different
    // value there can make the load report the route as modified.
    RouteLoadOptions options = [] {
        RouteLoadOptions o;
        o.LastDefSpeed = 120;
        o.LastDefXtd = 15;
        o.LastDefTurnRadius = 30;
        o.safetyContourM = 10;
        return o;
    }();
};

TEST_F(RouteLoadTest, ThreeWaypointsGiveTheDefaultsOfTheFirstPoint) {
    Store(3001, "Bergen", {{60.0, 5.0, 100, 0, "", 10}, {60.1, 5.1, 80}, {60.2, 5.3}}, 50, 25, 140);
    const RouteLoadOutcome out = Load(3001);
    EXPECT_EQ(route->count, 3);
    EXPECT_EQ(route->routeId, 3001);
    EXPECT_STREQ(route->name, "Bergen");
    EXPECT_EQ(route->defaultRadius, 50);
    EXPECT_EQ(route->defaultXtd, 25);
    EXPECT_EQ(route->defaultSpeed, 140);
    EXPECT_EQ(route->loadPending, 0);
    EXPECT_FALSE(out.modified);
    EXPECT_EQ(route->waypoints[0].legSpeed, 100);
    EXPECT_EQ(route->waypoints[2].number, 2);
    // 0.1 degree of latitude is 6 NM and 0.1 degree of longitude at 60 N about 3 NM, together
    // roughly 6.7 NM towards the north-east.
    EXPECT_NEAR(route->waypoints[0].legDistance, 6.8, 0.3);  // rhumb line, 6' of latitude and a bit
    EXPECT_GT(route->waypoints[0].legCourse, 0);
    EXPECT_LT(route->waypoints[0].legCourse, 90);

    // Without defaults in the first point the station's last-used ones apply.
    route = std::make_unique<core::R_typ>();
    Store(3002, "", {{61.0, 5.0, 0, 0, "", 10}, {61.1, 5.1}});
    Load(3002);
    EXPECT_EQ(route->defaultSpeed, 120);
    EXPECT_EQ(route->defaultXtd, 15);
    EXPECT_EQ(route->defaultRadius, 30);
    EXPECT_STREQ(route->name, "id: 3002");
}

// A leg's values are held by the waypoint where the leg starts, so on reversal each speed has to
// move to the other end of its leg.
TEST_F(RouteLoadTest, ReversedLoadPutsTheLastFirstAndMovesLegValues) {
    Store(3010, "Out", {{60.0, 5.0, 100, 0, "", 10}, {60.1, 5.1, 80}, {60.2, 5.2, 0}});
    options.forward = false;
    const RouteLoadOutcome out = Load(3010);
    ASSERT_EQ(route->count, 3);
    EXPECT_NEAR(LonDeg(route->waypoints[0]), 5.2, 1e-6);
    EXPECT_NEAR(LonDeg(route->waypoints[2]), 5.0, 1e-6);
    // Leg 5.1 -> 5.0 (stored on 5.0 as 100) now begins at 5.1, slot 1; leg 5.2 -> 5.1 at slot 0.
    EXPECT_EQ(route->waypoints[0].legSpeed, 80);
    EXPECT_EQ(route->waypoints[1].legSpeed, 100);
    EXPECT_EQ(route->waypoints[2].legSpeed, 0);
    EXPECT_STREQ(route->name, "Out (Retour)");
    EXPECT_FALSE(out.storedForward);
    EXPECT_EQ(route->loadedForward, 0) << "the route keeps its direction";
    options.forward = true;
    Load(3010);
    EXPECT_EQ(route->loadedForward, 1);
}

TEST_F(RouteLoadTest, LongGreatCircleLegIsCutWhenAsked) {
    // About 650 NM along the equator.
    Store(3020, "Ocean", {{0.0, 0.0, 0, 1, "", 10}, {0.0, 10.8}});
    options.greatCircleSplit = true;
    const RouteLoadOutcome out = Load(3020);
    // 10.8 degrees on the equator is 648 NM; parts of 3.6 degrees put two new waypoints between
    // the two stored ones.
    ASSERT_EQ(route->count, 4);  // 3 parts
    EXPECT_TRUE(out.modified);
    EXPECT_EQ(route->waypoints[1].legGeometry, 2);
    EXPECT_EQ(route->waypoints[1].id, 0);
    EXPECT_NEAR(LonDeg(route->waypoints[1]), 3.6, 0.01);
    EXPECT_NEAR(LonDeg(route->waypoints[3]), 10.8, 1e-6);

    route = std::make_unique<core::R_typ>();
    options.greatCircleSplit = false;
    // Starts one degree further north than the first route, because two routes with the same first
    // position would clash on the header key.
    Store(3021, "Ocean2", {{1.0, 0.0, 0, 1, "", 10}, {1.0, 10.8}});
    EXPECT_FALSE(Load(3021).modified);
    EXPECT_EQ(route->count, 2);
}

TEST_F(RouteLoadTest, TextsTagsAndChartScale) {
    Store(3030, "Tagged",
          {{60.0, 5.0, 0, 0, "{FR}Bergen\r\n{TO}Oslo\r\n{OW}Mate\r\n{TG}coastal\r\n{SW}x\r\n{PW}secret\r\nScale 1:25000 first",
            10},
           {60.1, 5.1, 0, 0, "{IM}pic.jpg\r\nNarrow passage"},
           {60.2, 5.2, 0, 0, "Scale 1:500 harbour"},
           {60.3, 5.3, 0, 0, "SCALE 1:500000 wide"}});
    const RouteLoadOutcome out = Load(3030);
    EXPECT_EQ(route->routeFrom, "Bergen");
    EXPECT_EQ(route->routeTo, "Oslo");
    EXPECT_EQ(route->routeOwner, "Mate");
    EXPECT_EQ(route->routeTags, "coastal");
    EXPECT_EQ(route->routePassword, "secret");
    // Tagged lines are taken out of the remarks, including {SW} here and {IM} on the next point,
    // which have no field checked.
    EXPECT_EQ(route->waypoints[0].remarks, "Scale 1:25000 first");
    EXPECT_EQ(route->waypoints[1].remarks, "Narrow passage");
    EXPECT_EQ(out.chartScale[0], 25000);
    EXPECT_EQ(out.chartScale[2], 0);
    EXPECT_EQ(out.chartScale[3], 500000);
}

TEST_F(RouteLoadTest, StoredSafetyContourOtherThanTheCurrentMarksTheRouteModified) {
    struct Case {
        int16_t stored;
        int current;
        bool nonEncOn;
        bool modified;
    };
    int32_t id = 3040;
    // A stored 110 counts as equal to a current contour of 10 while nonEncTestOn is off and as
    // different once it is on. The last two cases differ in that flag alone.
    for (const Case c : {Case{10, 10, false, false}, Case{12, 10, false, true}, Case{110, 10, false, false},
                         Case{110, 10, true, true}}) {
        route = std::make_unique<core::R_typ>();
        options.safetyContourM = c.current;
        options.nonEncTestOn = c.nonEncOn;
        Store(id, "C", {{50.0, 1.0 + id * 0.001, 0, 0, "", c.stored}, {50.1, 1.1}});
        EXPECT_EQ(Load(id).modified, c.modified) << c.stored << " " << c.current << " " << c.nonEncOn;
        ++id;
    }
}

TEST_F(RouteLoadTest, CriticalPointGoesToAnExtraSlotBesideItsWaypoint) {
    StoredPoint critical{60.15, 5.15};
    // 501 is a number from the range for extra points, so this record does not become a fourth
    // waypoint. Its course names the waypoint it belongs to and its lane gives the distance, 100
    // being 1.00 NM.
    critical.number = 501;
    critical.course = 1;   // waypoint 1
    critical.lane = 100;   // 1 NM from it
    Store(3050, "Crit", {{60.0, 5.0, 0, 0, "", 10}, {60.1, 5.0}, {60.2, 5.0}, critical});
    Load(3050);
    EXPECT_EQ(route->count, 3);
    ASSERT_EQ(route->extraCount, 1);
    // Extra points share the waypoints array but start at their own slot and are left out of
    // count. There, number names the waypoint and turnRadius carries the stored point number.
    const core::WP_typ& extra = route->waypoints[core::kRouteExtraFirstSlot];
    EXPECT_EQ(extra.number, 1);
    EXPECT_EQ(extra.turnRadius, 501);
    // Placed 1 NM back along the leg into waypoint 1 (due south of it).
    EXPECT_NEAR(ce::geo::nrm2deg(extra.lat), 60.1 - 1.0 / 60.0, 0.001);
    EXPECT_NEAR(LonDeg(extra), 5.0, 1e-4);
}

TEST_F(RouteLoadTest, JoiningPutsTheLoadedRouteIntoTheWaypointsHeld) {
    // The record holds A B C D along 5 E; loaded routes start or end near them.
    Store(3100, "Old", {{60.0, 5.0, 0, 0, "", 10}, {60.1, 5.0}, {60.2, 5.0}, {60.3, 5.0}});
    struct Case {
        const char* what;
        std::vector<StoredPoint> loaded;
        bool forward;
        std::vector<double> lonDeg;  // longitudes of the joined route
    };
    // Ends meant to match lie 0.0001 degree of latitude from a held waypoint, about 0.006 NM, so
    // nearness counts and not equality. In the first case A stays and the loaded route covers B to
    // D, which makes 5 waypoints.
    const std::vector<Case> cases = {
        {"from B to D: replaces B..C, D follows",
         {{60.1001, 5.0, 0, 0, "", 10}, {60.15, 5.2}, {60.2, 5.3}, {60.3001, 5.0}}, true, {5.0, 5.0, 5.2, 5.3, 5.0}},
        {"from C away: replaces C..D", {{60.2001, 5.0, 0, 0, "", 10}, {60.25, 5.4}, {60.3, 5.5}}, true,
         {5.0, 5.0, 5.0, 5.4, 5.5}},
        {"nowhere near: follows", {{61.0, 6.0, 0, 0, "", 10}, {61.1, 6.1}}, true, {5.0, 5.0, 5.0, 5.0, 6.0, 6.1}},
        {"reversed, stored D..B: replaces B..C", {{60.3001, 5.0, 0, 0, "", 10}, {60.2, 5.3}, {60.1001, 5.0}}, false,
         {5.0, 5.0, 5.3, 5.0}},
    };
    int32_t id = 3101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        route = std::make_unique<core::R_typ>();
        options.forward = true;
        options.joinOnLoad = false;
        Load(3100);
        ASSERT_EQ(route->count, 4);
        EXPECT_EQ(route->joinOnLoad, 0) << "loaded into an empty record";
        Store(id, "New", c.loaded);
        options.forward = c.forward;
        options.joinOnLoad = true;
        Load(id++);
        EXPECT_EQ(route->joinOnLoad, 1) << "the information window calls it extended";
        std::vector<double> lons;
        // The old waypoints all lie on 5.0, so longitudes are enough to recognise the loaded ones.
        // Rounding removes conversion errors before the exact comparison.
        for (int i = 0; i < route->count; ++i) lons.push_back(std::round(LonDeg(route->waypoints[i]) * 10) / 10);
        EXPECT_EQ(lons, c.lonDeg);
    }
}

// Only route 1 with a stored id becomes the remembered route 1, with its direction.
TEST_F(RouteLoadTest, Route1LoadedFromTheStoreIsRemembered) {
    Store(3101, "Kept", {{60.0, 5.0}, {60.1, 5.1}});
    core::IniGlobals.last_sel_r1_route = 0;
    core::IniGlobals.last_sel_r1_wptour = true;
    Load(3101);
    EXPECT_EQ(core::IniGlobals.last_sel_r1_route, 0) << "not route 1";

    RouteLoadOutcome out;
    options.forward = false;
    // The same id as in the load before; passing PrimaryRoute as the record is what makes this one
    // route 1.
    ASSERT_TRUE(db->LoadStoredRoute(3101, core::PrimaryRoute, options, out));
    EXPECT_EQ(core::IniGlobals.last_sel_r1_route, 3101);
    EXPECT_FALSE(core::IniGlobals.last_sel_r1_wptour) << "loaded reversed";

    // The id of a route drawn but not stored is no route to remember.
    Store(0xFFFF, "Drawn", {{61.0, 5.0}, {61.1, 5.1}});
    core::PrimaryRoute = core::R_typ{};
    ASSERT_TRUE(db->LoadStoredRoute(0xFFFF, core::PrimaryRoute, options, out));
    EXPECT_EQ(core::IniGlobals.last_sel_r1_route, 3101);
    // Both are globals that outlive the test, so they are cleared for the tests that run after it.
    core::PrimaryRoute = core::R_typ{};
    core::IniGlobals.last_sel_r1_route = 0;
}

}  // namespace
}  // namespace korvan::objects::test
