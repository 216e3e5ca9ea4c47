// The route bar's copy over a real store: which waypoints are stored for each leg-kind pattern
// and load state, what the route in the editor keeps, the defaults and texts the copy carries,
// its index lines, and a copy lying on its original.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/routes/RouteCopy.h"
#include "objects/routes/StoredRouteWrite.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {
namespace {

// Checks CopyRouteToStore by building small routes, copying them into a store and reading back
// what was written. SetUp opens the store before each test, Route builds the route as the editor
// holds it, the copy call returns the new route's id or 0, and Points collects the waypoint
// records stored under that id. A copy can also change leg kinds in the editor's route, so the
// tests look at both sides after the call.
class RouteCopyTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
    }
    // A route in the editor with these leg kinds, waypoints 0.1 degree apart.
    std::unique_ptr<core::R_typ> Route(const std::vector<uint8_t>& kinds)
    {
        auto route = std::make_unique<core::R_typ>();
        route->count = int(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            core::WP_typ& wp = route->waypoints[i];
            wp.lat = ce::geo::latDeg2nrm(59.0 + 0.1 * double(i));
            wp.lon = ce::geo::deg2nrm(10.0);
            wp.legGeometry = kinds[i];
            wp.turnRadius = uint16_t(10 + i);  // tells the stored waypoints apart
        }
        return route;
    }
    std::vector<PointRecord> Points(int32_t id)
    {
        // Seeks the first record at or after number 0 of this route and walks the index until the
        // id changes or the engine reports a status other than 0. A route with no records gives an
        // empty vector.
        std::vector<PointRecord> out;
        PointRecord p;
        auto& e = db->Engine();
        for (auto s = e.ReadAtLeast(PointIndex, StoreKey::Point(e, id, 0), rec::Bytes(p)); s == 0 && p.id == id;
             s = e.ReadNext(PointIndex, rec::Bytes(p)))
            out.push_back(p);
        return out;
    }
};

TEST_F(RouteCopyTest, LegKindsDecideWhichWaypointsAreStored)
{
    struct Case {
        bool routeLoaded;
        std::vector<uint8_t> kinds;
        // Radii are 10 plus the slot, so they name the slots: {11, 15} means that slots 0, 1 and 5
        // were stored and 2 to 4 left out. The same kinds in a loaded route give {11, 14, 15}, as
        // slot 4 is then kept.
        std::vector<uint16_t> storedRadii;     // turn radius of each stored waypoint but the first
        std::vector<uint8_t> storedKinds;
        // Only a drawn route is changed here: in the first case the 1 in slot 4 becomes 2, and in
        // the third a leading 2 becomes 1 while the 1 in slot 2 becomes 2.
        std::vector<uint8_t> kindsAfter;       // in the editor
    } cases[] = {
        {false, {0, 1, 2, 2, 1, 0}, {11, 15}, {0, 1, 0}, {0, 1, 2, 2, 2, 0}},
        {true, {0, 1, 2, 2, 1, 0}, {11, 14, 15}, {0, 1, 1, 0}, {0, 1, 2, 2, 1, 0}},
        {false, {2, 2, 1, 0}, {13}, {1, 0}, {1, 2, 2, 0}},
        {false, {0, 0, 0}, {11, 12}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds) + (c.routeLoaded ? " loaded" : " drawn"));
        auto route = Route(c.kinds);
        // All cases copy into the same store, so the returned id is what keeps one case's records
        // apart from the next.
        const int32_t id = CopyRouteToStore(*db, *route, {now, false, c.routeLoaded});
        ASSERT_NE(id, 0);
        const std::vector<PointRecord> points = Points(id);
        // Must stop the test on a mismatch, since the loop below indexes the expected vectors by
        // the number of stored points.
        ASSERT_EQ(points.size(), c.storedKinds.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // Stored numbers run from 1 without gaps, even where waypoints in between were left
            // out.
            EXPECT_EQ(points[i].number, i + 1);
            // In a stored waypoint the leg kind is held in windDirection and the turn radius in
            // depth.
            EXPECT_EQ(points[i].windDirection, c.storedKinds[i]) << i;
            if (i > 0) {
                EXPECT_EQ(points[i].depth, c.storedRadii[i - 1]) << i;
            }
        }
        for (size_t i = 0; i < c.kindsAfter.size(); ++i) EXPECT_EQ(route->waypoints[i].legGeometry, c.kindsAfter[i]) << i;
    }
}

TEST_F(RouteCopyTest, TheCopyCarriesDefaultsTextsAndIndexLinesUnderNewIds)
{
    auto route = Route({0, 0, 0});
    route->routeId = 40;
    std::strcpy(route->name, "Fjord");
    route->defaultSpeed = 120;
    route->defaultXtd = 20;
    route->defaultRadius = 50;
    route->routeFrom = "Bergen";
    route->waypoints[1].remarks = "Pilot\r\nboards";
    route->waypoints[2].alarmType = 2;
    route->waypoints[2].alarmValue = 300;
    // The original lies where the copy starts; one index line is bound to it, one to another route.
    IdRecord original = Header(kKindRoute, 40, StoreUnits(ce::geo::nrm2deg(route->waypoints[0].lat)),
                               StoreUnits(ce::geo::nrm2deg(route->waypoints[0].lon)));
    original.type = 2;
    ASSERT_EQ(Add(original), 0);
    IdRecord line = Header(kKindIndexLine, 900, StoreUnits(59.05), StoreUnits(10.01));
    // An index line holds the id of its route in the time field; 40 binds this one to the
    // original, 41 below to another route.
    line.time = 40;
    line.type = 1;
    ASSERT_EQ(Add(line), 0);
    IdRecord other = Header(kKindIndexLine, 901, StoreUnits(58.0), StoreUnits(9.0));
    other.time = 41;
    ASSERT_EQ(Add(other), 0);

    const int32_t id = CopyRouteToStore(*db, *route, {now, true, true});
    ASSERT_NE(id, 0);
    ASSERT_NE(id, 40);
    IdRecord header;
    ASSERT_EQ(db->ReadHeader(kKindRoute, id, header), 0);
    EXPECT_EQ(header.type, kReplicatedStoredRouteType);
    EXPECT_EQ(header.lat1, original.lat1);
    // The copy moves by one store unit in longitude only; the latitude stays equal.
    EXPECT_EQ(header.lon1, original.lon1 + 1) << "moved off the original's start";
    EXPECT_STREQ(header.text, "Fjord");

    core::R_typ loaded;
    RouteLoadOutcome outcome;
    // Loading through the store's own reader shows that the defaults, the texts and the alarm
    // survive the round trip, including the line break in the remarks.
    ASSERT_TRUE(db->LoadStoredRoute(id, loaded, {}, outcome));
    ASSERT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.defaultSpeed, 120);
    EXPECT_EQ(loaded.defaultXtd, 20);
    EXPECT_EQ(loaded.defaultRadius, 50);
    EXPECT_EQ(loaded.routeFrom, "Bergen");
    EXPECT_EQ(loaded.waypoints[1].remarks, "Pilot\r\nboards");
    EXPECT_EQ(loaded.waypoints[2].alarmType, 2);
    EXPECT_EQ(loaded.waypoints[2].alarmValue, 300);

    std::vector<IdRecord> copiedLines;
    auto& e = db->Engine();
    IdRecord r;
    // Starting at INT32_MIN visits every index line whatever the sign of its id, and the scan ends
    // at the first record of another kind.
    for (auto s = e.ReadAtLeast(KindIdIndex, StoreKey::KindId(e, kKindIndexLine, INT32_MIN), rec::Bytes(r));
         s == 0 && r.kind == kKindIndexLine; s = e.ReadNext(KindIdIndex, rec::Bytes(r)))
        if (int32_t(r.time) == id) copiedLines.push_back(r);
    ASSERT_EQ(copiedLines.size(), 1u);
    EXPECT_NE(copiedLines[0].id, 900);
    EXPECT_EQ(copiedLines[0].type, 1);
    EXPECT_EQ(copiedLines[0].lat1, line.lat1);
    EXPECT_TRUE(HasHeader(kKindIndexLine, 900)) << "the original's line stays";
}

TEST_F(RouteCopyTest, ARouteOfOneStoredWaypointIsNotCopiedAndKeepsItsLegKinds)
{
    // A drawn route that starts with kind 2 gets a 1 there when it is copied, as in the {2, 2, 1,
    // 0} case above. Here the copy is refused with id 0, so both kinds must still be 2.
    auto route = Route({2, 2});
    EXPECT_EQ(CopyRouteToStore(*db, *route, {now, false, false}), 0);
    EXPECT_EQ(route->waypoints[0].legGeometry, 2);
    EXPECT_EQ(route->waypoints[1].legGeometry, 2);
}

}  // namespace
}  // namespace korvan::objects
