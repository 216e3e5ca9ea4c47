/*
 * Packs points, soundings, lines and areas into byte arrays and reads them back with readGeometry,
 * comparing the result with the input. Other arrays are built by hand or damaged on purpose, to
 * cover layouts the packing functions here do not produce and input that must be refused. The last
 * tests reuse one geometry for many reads and compute bounds across the 180 degree meridian.
 */
#include <gtest/gtest.h>

#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/ByteWriter.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {
namespace {

using store::ByteReader;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }

ObjectGeometry decode(const std::vector<uint8_t>& bytes)
{
    ObjectGeometry g;
    // A failed read is reported here, yet the test goes on with whatever the geometry then holds.
    EXPECT_TRUE(readGeometry(bytes, g));
    return g;
}

TEST(PackedMetrics, PointAndSoundings)
{
    const auto pointBytes = packPointMetrics(pt(10.5, 54.25));
    EXPECT_EQ(ByteReader(pointBytes).u32(), 0u);  // format 0
    const ObjectGeometry p = decode(pointBytes);
    EXPECT_EQ(p.kind, kGeomPoint);
    EXPECT_EQ(p.point, pt(10.5, 54.25));

    const std::vector<GeoPoint3D> soundings{{1, 2, 3.5}, {-4, 5, 12.25}};
    const auto bytes = packPoints3DMetrics(soundings);
    // The sounding readers find the count at 40 and the first point at 44.
    ByteReader at40(std::span<const uint8_t>(bytes).subspan(40));
    EXPECT_EQ(at40.u32(), 2u);
    EXPECT_EQ(at40.i32(), 1);
    const ObjectGeometry s = decode(bytes);
    ASSERT_EQ(s.points3D.size(), 2u);
    EXPECT_EQ(s.points3D[1].lon, -4);
    EXPECT_EQ(s.points3D[1].value, 12.25);
}

TEST(PackedMetrics, LinesAndShortEdges)
{
    // Edges of one point and of none are kept as they are; the reader neither drops nor repairs
    // them.
    const std::vector<GeoChain> edges{{pt(0, 0), pt(1, 1), pt(2, 0)}, {pt(5, 5), pt(6, 6)}, {pt(7, 7)}, {}};
    const ObjectGeometry d = decode(packLineMetrics(edges));
    EXPECT_EQ(d.kind, kGeomLine);
    EXPECT_EQ(d.edges, edges);
}

TEST(PackedMetrics, AreasWithHoles)
{
    // Rings are closed: the last point repeats the first.
    const GeoChain outer{pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10), pt(0, 0)};
    const GeoChain hole{pt(2, 2), pt(3, 2), pt(3, 3), pt(2, 2)};
    const GeoChain other{pt(20, 20), pt(21, 20), pt(21, 21), pt(20, 20)};
    // Each inner list is one face, its outer ring first and its holes after it.
    const std::vector<GeoFace> faces{{outer, hole}, {other}};
    const ObjectGeometry d = decode(packAreaMetrics(faces));
    EXPECT_EQ(d.kind, kGeomArea);
    EXPECT_EQ(d.faces, faces);
    EXPECT_TRUE(decode(packAreaMetrics({})).faces.empty());
}

// Arrays from other writers: attribute lists with values, rings of several edges sharing their
// joining points, and damaged arrays.
std::vector<uint8_t> edgeBytes(const GeoChain& points, bool withAttributes)
{
    store::ByteWriter w;
    w.zeros(16 + 4 + 16);
    w.u32(uint32_t(points.size()));
    for (const GeoPoint& p : points) {
        w.i32(p.lon);
        w.i32(p.lat);
    }
    // Each attribute is a 4-byte code, a 2-byte type and a value whose length depends on the type:
    // 4 bytes for type 3, 8 for type 5. The reader needs that length to step over the list, here
    // 10 + 14 = 24 bytes.
    w.u32(withAttributes ? 2 : 0);
    if (withAttributes) {
        w.i32(75);  // a code with a 4-byte value
        w.u16(3);
        w.i32(7);
        w.i32(116);  // and one with an 8-byte value
        w.u16(5);
        w.f64(2.5);
    }
    return w.take();
}

TEST(PackedMetrics, ReadsAttributeListsAndRingsOfSeveralEdges)
{
    // Each edge starts at the point where the other ends, so together they close the ring.
    const GeoChain a{pt(0, 0), pt(1, 0), pt(1, 1)}, b{pt(1, 1), pt(0, 1), pt(0, 0)};
    store::ByteWriter w;
    w.u32(0);
    w.u32(kGeomArea);
    w.u32(1);  // one face
    w.zeros(16);
    w.u32(1);  // one ring
    w.zeros(16 + 4 + 16);
    w.u32(2);  // two edges
    // The edge with attributes comes first, so a list measured wrongly would also spoil the edge
    // behind it.
    w.bytes(edgeBytes(a, true));
    w.bytes(edgeBytes(b, false));
    const ObjectGeometry g = decode(w.take());
    ASSERT_EQ(g.faces.size(), 1u);
    // Three points and three points give five, because the shared joining point 1, 1 is kept once.
    EXPECT_EQ(g.faces[0], (GeoFace{{pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1), pt(0, 0)}}));
}

TEST(PackedMetrics, DamagedArraysAreRefused)
{
    const auto line = packLineMetrics(std::vector<GeoChain>{{pt(0, 0), pt(1, 1)}});
    auto otherFormat = line;
    otherFormat[0] = 1;
    auto unknownKind = line;
    unknownKind[4] = 4;
    auto hugeCount = line;
    // The count is stored lowest byte first, so 1 becomes 0x7F0000FF, far more edges than the
    // array can hold.
    hugeCount[8] = 0xff, hugeCount[11] = 0x7f;
    auto badAttribute = packPointMetrics(pt(1, 1));
    // The last 4 bytes are the count of an empty attribute list; they make way for the faulty list
    // built below.
    badAttribute.resize(badAttribute.size() - 4);
    store::ByteWriter attrs;
    attrs.u32(1);
    attrs.i32(75);
    attrs.u16(8);  // a text value of no characters: never written
    attrs.u32(0);
    const auto tail = attrs.take();
    badAttribute.insert(badAttribute.end(), tail.begin(), tail.end());
    const std::vector<std::vector<uint8_t>> cases{
        {}, {0, 0, 0, 0}, std::vector<uint8_t>(line.begin(), line.end() - 1), otherFormat, unknownKind, hugeCount,
        badAttribute};
    for (size_t i = 0; i < cases.size(); ++i) {
        ObjectGeometry g;
        // A kind of 9 is set beforehand, so reading 0 afterwards proves that a refused array
        // resets the geometry.
        g.kind = 9;
        EXPECT_FALSE(readGeometry(cases[i], g)) << "case " << i;
        EXPECT_EQ(g.kind, 0u) << "case " << i;
    }
}

// One geometry kept from object to object, as a reader of many objects keeps it: each object
// reads as into a fresh one, whatever the one before was (larger, smaller, of another kind or
// damaged).
TEST(PackedMetrics, AGeometryKeptBetweenObjectsReadsEachAsNew)
{
    const GeoChain big{pt(0, 0), pt(10, 0), pt(10, 10), pt(5, 12), pt(0, 10), pt(0, 0)};
    const GeoChain small{pt(2, 2), pt(3, 2), pt(3, 3), pt(2, 2)};
    auto damaged = packLineMetrics(std::vector<GeoChain>{big});
    // Placed after areas and lines, this array fails while the kept geometry still has their
    // contents to clear.
    damaged.resize(damaged.size() - 12);
    const std::vector<std::vector<uint8_t>> objects{
        packAreaMetrics(std::vector<GeoFace>{{big, small}, {small}}),
        packAreaMetrics(std::vector<GeoFace>{{small}}),
        packLineMetrics(std::vector<GeoChain>{big, small, {}}),
        packLineMetrics(std::vector<GeoChain>{small}),
        damaged,
        packPointMetrics(pt(1, 2)),
        packPoints3DMetrics(std::vector<GeoPoint3D>{{1, 2, 3.5}}),
        packAreaMetrics(std::vector<GeoFace>{{big, small, small}}),
        packLineMetrics(std::vector<GeoChain>{big}),
    };
    ObjectGeometry kept;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The fresh geometry is the yardstick: the kept one must match it in result and content,
        // also after a failed read.
        ObjectGeometry fresh;
        const bool read = readGeometry(objects[i], fresh);
        EXPECT_EQ(readGeometry(objects[i], kept), read) << "object " << i;
        EXPECT_EQ(kept.kind, fresh.kind) << "object " << i;
        EXPECT_EQ(kept.point, fresh.point) << "object " << i;
        EXPECT_EQ(kept.edges, fresh.edges) << "object " << i;
        EXPECT_EQ(kept.faces, fresh.faces) << "object " << i;
        ASSERT_EQ(kept.points3D.size(), fresh.points3D.size()) << "object " << i;
        for (size_t k = 0; k < kept.points3D.size(); ++k) EXPECT_EQ(kept.points3D[k].value, fresh.points3D[k].value);
    }
}

TEST(PackedMetrics, BoundsOfChainsAcross180)
{
    GeoRect r{};
    // Without chains there are no bounds, which is told by the return value.
    EXPECT_FALSE(boundsOfChains({}, r));
    const std::vector<GeoChain> chains{{pt(179, 1), pt(-179, 2)}, {pt(178, -1), pt(179.5, 0)}};
    ASSERT_TRUE(boundsOfChains(chains, r));
    // The box runs east from 178 over the meridian to -179, so its west side is the larger number.
    // Taking plain minimum and maximum would span nearly the whole globe instead.
    EXPECT_EQ(r, (GeoRect{pt(178, 0).lon, pt(0, -1).lat, pt(-179, 0).lon, pt(0, 2).lat}));
}

}  // namespace
}  // namespace ce
