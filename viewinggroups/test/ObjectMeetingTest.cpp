#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"
#include "viewinggroups/ObjectMeeting.h"

using namespace korvan::viewinggroups;
using korvan::win::S_OK;

namespace {

ce::GeoPoint pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

std::vector<ce::GeoPoint> square(double west, double south, double east, double north)
{
    return {pt(west, south), pt(east, south), pt(east, north), pt(west, north), pt(west, south)};
}

// One cell with objects of each geometry kind, written into a database of its own.
class Meeting : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = ce::Database::open(home / "charts" / "Test", true, "Test");
    ce::DataSetRecord cell;
    uint32_t nextFidn = 1;

    void SetUp() override
    {
        cell.cellName = "XX5MEET1";
        cell.id = ce::makeDataSetId(0, cell.cellName);
        cell.info.bounds = {pt(0, 0).lon, pt(0, 0).lat, pt(2, 2).lon, pt(2, 2).lat};
        cell.info.compilationScale = 22000;
        ASSERT_EQ(db->addDataSet(cell), S_OK);
    }

    std::shared_ptr<ce::ChartObject> add(int32_t classCode, ce::GeometryKind kind, std::vector<uint8_t> metrics)
    {
        ce::ObjectRecord o;
        o.id = ce::makeObjectId(550, nextFidn++, 1, cell.cellName);
        o.dataSet = cell.id;
        o.classCode = classCode;
        o.primitive = int32_t(kind);
        o.bounds = cell.info.bounds;
        o.metrics = std::move(metrics);
        EXPECT_EQ(db->addObject(o), S_OK);
        std::shared_ptr<ce::ChartObject> object;
        EXPECT_EQ(db->findObject(o.id, object), S_OK);
        return object;
    }
};

void expectNear(const ce::GeoPoint& got, double lon, double lat)
{
    EXPECT_NEAR(ce::geo::nrm2deg(got.lon), lon, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(got.lat), lat, 1e-6);
}

// Packed metrics as the engine may write them: format 2 (edges between node records) or 0, and
// edges walked from their end to their start.
struct Packer {
    std::vector<uint8_t> bytes;
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void block() { bytes.insert(bytes.end(), 16, 0); }
    void point(const ce::GeoPoint& p)
    {
        u32(uint32_t(p.lon));
        u32(uint32_t(p.lat));
    }
    void node(const ce::GeoPoint& p)
    {
        block();
        point(p);
        u32(0);  // no attributes
    }
    // Format 2: the end nodes, then the inner points; format 0: every point.
    void edge(uint32_t format, uint32_t flags, const std::vector<ce::GeoPoint>& points)
    {
        block();
        u32(flags);
        block();
        if (format == 2) {
            node(points.front());
            node(points.back());
            u32(uint32_t(points.size() - 2));
            for (size_t i = 1; i + 1 < points.size(); ++i) point(points[i]);
        } else {
            u32(uint32_t(points.size()));
            for (const ce::GeoPoint& p : points) point(p);
        }
        u32(0);
    }
};

}  // namespace

TEST(RingWinding, VerticesEdgesInsideAndAcrossTheAntimeridian)
{
    const auto ring = square(0, 0, 1, 1);
    EXPECT_EQ(RingWindingTest(pt(0, 0), ring), kRingOnVertex);
    EXPECT_EQ(RingWindingTest(pt(0.5, 0), ring), kRingOnEdge);  // horizontal edge
    EXPECT_EQ(RingWindingTest(pt(1, 0.5), ring), kRingOnEdge);  // vertical edge
    EXPECT_EQ(RingWindingTest(pt(2, 0.5), ring), kRingOutside);
    EXPECT_NE(RingWindingTest(pt(0.5, 0.5), ring), kRingOutside);
    // An open ring is closed implicitly.
    const std::vector<ce::GeoPoint> open(ring.begin(), ring.end() - 1);
    EXPECT_TRUE(PointInGeoRing(pt(0.5, 0.5), open));
    // A ring of two points never holds a point.
    EXPECT_FALSE(PointInGeoRing(pt(0.5, 0), std::vector<ce::GeoPoint>{pt(0, 0), pt(1, 0)}));
    // A ring from 179 E to 179 W holds the point at 180 degrees.
    const auto pacific = square(179, -1, -179, 1);
    EXPECT_TRUE(PointInGeoRing(pt(180, 0), pacific));
    EXPECT_FALSE(PointInGeoRing(pt(178, 0), pacific));
}

// The quick test of a position against a ring answers as the winding test does, on every
// point of a grid that runs through the rings' vertices and along their edges: a concave ring, a
// self-crossing star (whose middle winds twice), a ring with a spike back along itself, open and
// closed, and rings across the 180th meridian in raw units.
TEST(RingWinding, PointInRingAgreesWithTheWindingTest)
{
    using P = ce::GeoPoint;
    const int32_t w = INT32_MIN + 3;  // 3 units east of 180 degrees
    const std::vector<std::vector<P>> rings = {
        {{0, 0}, {8, 0}, {8, 8}, {4, 3}, {0, 8}, {0, 0}},
        {{4, 0}, {6, 8}, {0, 3}, {8, 3}, {2, 8}},
        {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {6, 2}, {6, 6}, {0, 6}},
        {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {0, 0}},
        {{INT32_MAX - 3, -2}, {w, -2}, {w, 4}, {INT32_MAX - 3, 4}},
    };
    int inside = 0, checked = 0;
    for (const auto& ring : rings)
        for (int32_t lat = -1; lat <= 9; ++lat)
            for (int32_t dx = -10; dx <= 10; ++dx)
                for (const int32_t base : {0, INT32_MAX - 3}) {
                    const P p{int32_t(uint32_t(base) + uint32_t(dx)), lat};
                    const bool expected = RingWindingTest(p, ring) != kRingOutside;
                    EXPECT_EQ(PointInGeoRing(p, ring), expected) << "ring " << (&ring - rings.data()) << " at " << p.lon << ", " << lat;
                    inside += expected ? 1 : 0;
                    ++checked;
                }
    EXPECT_GT(inside, 100);
    EXPECT_LT(inside, checked);
}

TEST_F(Meeting, PointObjectsGiveTheirPositionEvenOutsideTheOutline)
{
    const auto buoy = add(17, ce::kGeomPoint, ce::packPointMetrics(pt(1.5, 1.5)));
    ce::GeoPoint at{};
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0, 0, 0.5, 0.5), buoy.get(), 10, at));
    expectNear(at, 1.5, 1.5);
    EXPECT_FALSE(IntersectRouteLegWithObject(std::vector<ce::GeoPoint>{pt(0, 0)}, buoy.get(), 10, at));
    EXPECT_FALSE(IntersectRouteLegWithObject(square(0, 0, 1, 1), nullptr, 10, at));
}

TEST_F(Meeting, LinesMeetWhereTheyCrossTheOutline)
{
    // A cable from west to east through a square outline: its two crossings average to the middle.
    const std::vector<ce::GeoChain> cable{{pt(0, 0.5), pt(0.7, 0.5)}, {pt(0.7, 0.5), pt(1.5, 0.5)}};
    const auto line = add(21, ce::kGeomLine, ce::packLineMetrics(cable));
    ce::GeoPoint at{};
    // The cable's joining point (0.7, 0.5) lies inside the outline; since the cable also has
    // points outside, its crossings at 0.5 and 1.0 count too.
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0.5, 0.25, 1.0, 0.75), line.get(), 10, at));
    expectNear(at, 2.2 / 3, 0.5);
    // A square the cable crosses with no point inside: the mean of both crossings.
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0.8, 0.25, 1.2, 0.75), line.get(), 10, at));
    expectNear(at, 1.0, 0.5);
    EXPECT_FALSE(IntersectRouteLegWithObject(square(0.8, 1.0, 1.2, 1.5), line.get(), 10, at));
}

TEST_F(Meeting, LineEdgesAreJoinedInTheirDirectionOfUseInEitherFormat)
{
    // A cable of two edges, the second stored from the cable's east end back to the joint.
    const std::vector<ce::GeoPoint> cable{pt(0, 0.5), pt(0.7, 0.5), pt(1.1, 0.6), pt(1.5, 0.5)};
    for (const uint32_t format : {0u, 2u}) {
        Packer p;
        p.u32(format);
        p.u32(ce::kGeomLine);
        p.u32(2);
        p.edge(format, 0, {cable[0], cable[1]});
        p.edge(format, 1, {cable[3], cable[2], cable[1]});
        const auto line = add(21, ce::kGeomLine, p.bytes);
        GeoPolyline got;
        ASSERT_TRUE(GetObjectPolyline(line.get(), got)) << "format " << format;
        EXPECT_EQ(got, cable) << "format " << format;
    }
}

TEST_F(Meeting, AreasMeetInsideButNotInsideTheirHoles)
{
    // An island with a lagoon; the check outline lies wholly inside the island's land.
    const std::vector<ce::GeoFace> island{{square(0, 0, 2, 2), square(0.8, 0.8, 1.2, 1.2)}};
    const auto land = add(71, ce::kGeomArea, ce::packAreaMetrics(island));
    ce::GeoPoint at{};
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0.2, 0.2, 0.4, 0.4), land.get(), 10, at));
    expectNear(at, 0.28, 0.28);  // the mean of the outline's own points, the closing one twice
    // An outline inside the lagoon is held by the hole ring too: its points count once per ring
    // that holds them, and the area still meets it.
    EXPECT_TRUE(IntersectRouteLegWithObject(square(0.9, 0.9, 1.1, 1.1), land.get(), 10, at));
    // Far from the island: nothing.
    EXPECT_FALSE(IntersectRouteLegWithObject(square(5, 5, 6, 6), land.get(), 10, at));
}

TEST_F(Meeting, SoundingsDeeperThanTheLimitDoNotCount)
{
    const std::vector<ce::GeoPoint3D> depths{{pt(0.5, 0.5).lon, pt(0.5, 0.5).lat, 4.0},
                                             {pt(0.6, 0.6).lon, pt(0.6, 0.6).lat, 4.1},
                                             {pt(0.7, 0.7).lon, pt(0.7, 0.7).lat, std::nan("")}};
    const auto soundings = add(129, ce::kGeomPoints3D, ce::packPoints3DMetrics(depths));
    ce::GeoPoint at{};
    // At a limit of 4.0 the sounding of exactly 4.0 counts and the one of 4.1 does not; a depth
    // that does not compare counts as not deeper.
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0.4, 0.4, 0.65, 0.65), soundings.get(), 4.0, at));
    expectNear(at, 0.5, 0.5);
    ASSERT_TRUE(IntersectRouteLegWithObject(square(0.65, 0.65, 0.8, 0.8), soundings.get(), 4.0, at));
    expectNear(at, 0.7, 0.7);
    EXPECT_FALSE(IntersectRouteLegWithObject(square(0.55, 0.55, 0.65, 0.65), soundings.get(), 4.0, at));
}

TEST_F(Meeting, DataSetsAreFlaggedBySupersessionOrOutdating)
{
    struct Case {
        uint32_t flags;
        int32_t outdated;
        bool flagged;
    };
    for (const Case& c : std::vector<Case>{{0, -1, false}, {2, -1, true}, {1, -1, false}, {0, 0, true}, {3, 7, true}}) {
        cell.flags = c.flags;
        cell.outdated = c.outdated;
        ASSERT_EQ(db->addDataSet(cell), S_OK);
        std::shared_ptr<ce::DataSet> set;
        ASSERT_EQ(db->dataSet(cell.id, set), S_OK);
        EXPECT_EQ(IsObjectFlagged(set.get()), c.flagged) << c.flags << " " << c.outdated;
    }
    EXPECT_FALSE(IsObjectFlagged(nullptr));
}

TEST_F(Meeting, ZoneInsideAnAreaDoesNotMeetItButACrossingEdgeDoes)
{
    // A restricted area with a hole; the outer ring crosses some outlines, the hole none.
    const std::vector<ce::GeoFace> faces{{square(0, 0, 2, 2), square(1.5, 1.5, 1.8, 1.8)}};
    const auto area = add(112, ce::kGeomArea, ce::packAreaMetrics(faces));
    EXPECT_FALSE(ObjectMeetsZone(square(0.2, 0.2, 0.6, 0.6), area.get()));  // held wholly inside
    EXPECT_TRUE(ObjectMeetsZone(square(1.8, 0.2, 2.4, 0.6), area.get()));   // across the outer edge
    EXPECT_TRUE(ObjectMeetsZone(square(5, 5, 6, 6), area.get()));           // outside: no outline point held
    // An open outline (a leg corridor walked once) lying inside: no closing segment is added.
    EXPECT_FALSE(ObjectMeetsZone(std::vector<ce::GeoPoint>{pt(0.2, 0.2), pt(1.0, 0.2), pt(1.0, 1.0)}, area.get()));
    // Objects that are not areas, missing objects and a zone of one point always meet.
    const auto buoy = add(17, ce::kGeomPoint, ce::packPointMetrics(pt(0.5, 0.5)));
    EXPECT_TRUE(ObjectMeetsZone(square(0.2, 0.2, 0.6, 0.6), buoy.get()));
    EXPECT_TRUE(ObjectMeetsZone(square(0.2, 0.2, 0.6, 0.6), nullptr));
    EXPECT_TRUE(ObjectMeetsZone(std::vector<ce::GeoPoint>{pt(0.5, 0.5)}, area.get()));
}
