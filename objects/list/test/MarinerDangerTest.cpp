// The mariner danger crossing test against stored danger lines, circles and rectangles.

#include <gtest/gtest.h>

#include <vector>

#include "objects/list/MarinerDanger.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects::test {
namespace {

ce::GeoPoint At(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

class MarinerDangerTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
    }
    // A line through (lon, lat) pairs.
    void AddLine(int32_t id, int16_t type, std::vector<std::pair<double, double>> points)
    {
        IdRecord h = Header(kKindLine, id, StoreUnits(points[0].second), StoreUnits(points[0].first));
        h.type = type;
        ASSERT_EQ(Add(h), 0);
        uint16_t n = 0;
        for (auto [lon, lat] : points) {
            PointRecord p;
            p.id = id;
            p.number = ++n;
            p.lat = StoreUnits(lat);
            p.lon = StoreUnits(lon);
            ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
        }
    }
    void AddShape(int16_t kind, int32_t id, int16_t type, double lon1, double lat1, double lon2, double lat2)
    {
        IdRecord h = Header(kind, id, StoreUnits(lat1), StoreUnits(lon1));
        h.lat2 = StoreUnits(lat2);
        h.lon2 = StoreUnits(lon2);
        h.type = type;
        ASSERT_EQ(Add(h), 0);
    }
    // Own ship's box 10.0..10.1 E, 60.0..60.1 N heading north: P0 port abeam, P1 port ahead,
    // P2 starboard ahead, P3 starboard abeam.
    DangerLookAhead Box(bool sideLines = true) const
    {
        return {{At(10.0, 60.0), At(10.0, 60.1), At(10.1, 60.1), At(10.1, 60.0)}, sideLines};
    }
};

TEST_F(MarinerDangerTest, DangerTypesAreTestedOthersNot)
{
    // A line across the box's diagonal: type 2 is no danger line.
    AddLine(10001, 2, {{10.0, 60.1}, {10.1, 60.0}});
    EXPECT_FALSE(CrossesMarinerDanger(*db, Box()));
    AddLine(10002, 111, {{9.9, 60.15}, {10.0, 60.1}, {10.1, 60.0}});  // 111 counts as 11
    EXPECT_TRUE(CrossesMarinerDanger(*db, Box()));
}

TEST_F(MarinerDangerTest, CirclesAndRectanglesOfDangerTypes)
{
    // Circles around the box's middle whose rim the diagonal crosses.
    AddShape(kKindCircle, 10003, 11, 10.04, 60.04, 10.04, 60.06);
    EXPECT_FALSE(CrossesMarinerDanger(*db, Box()));
    AddShape(kKindCircle, 10004, 31, 10.05, 60.05, 10.05, 60.07);
    EXPECT_TRUE(CrossesMarinerDanger(*db, Box()));
}

TEST_F(MarinerDangerTest, RectangleAndSideLines)
{
    // A rectangle cut only by the front edge (60.1 N), east of the diagonal's reach.
    AddShape(kKindRectangle, 10005, 1, 10.02, 60.09, 10.04, 60.11);
    EXPECT_TRUE(CrossesMarinerDanger(*db, Box(true)));
    EXPECT_FALSE(CrossesMarinerDanger(*db, Box(false)));
    // A danger line crossing only the front edge is not found without the side lines either.
    AddLine(10006, 1, {{10.05, 60.12}, {10.05, 60.095}});
    EXPECT_FALSE(CrossesMarinerDanger(*db, Box(false)));
}

TEST_F(MarinerDangerTest, ZeroLengthLookAheadAndTargetTrack)
{
    AddLine(10007, 21, {{10.0, 60.0}, {10.2, 60.0}});
    DangerLookAhead none;
    EXPECT_FALSE(CrossesMarinerDanger(*db, none));
    // A target steaming north across the line, and one steaming parallel to it.
    EXPECT_TRUE(CrossesMarinerDanger(*db, {{At(10.1, 59.95), {}, At(10.1, 60.05), {}}, false}));
    EXPECT_FALSE(CrossesMarinerDanger(*db, {{At(10.0, 60.05), {}, At(10.2, 60.05), {}}, false}));
}

}  // namespace
}  // namespace korvan::objects::test
