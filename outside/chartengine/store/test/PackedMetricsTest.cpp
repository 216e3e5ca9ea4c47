#include <gtest/gtest.h>

#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/ByteWriter.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {
namespace {

using store::ByteReader;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }

// A reader written from the chart programs' description of the layout, to check the writer
// against: edges come back as their full point lists.
struct Decoded {
    uint32_t format = 99, kind = 0;
    GeoPoint node{};
    std::vector<std::vector<GeoChain>> faces;  // kind 2: one face holding the edges
    std::vector<GeoPoint3D> points3D;
};

void skipAttributes(ByteReader& r)
{
    const uint32_t n = r.u32();
    for (uint32_t i = 0; i < n; ++i) {
        r.i32();
        const uint16_t type = r.u16();
        r.skip(type == 2 || type == 18 || type == 11 ? 2 : type == 3 || type == 19 || type == 4 ? 4 : type == 5 || type == 7 ? 8 : type == 16 || type == 17 ? 1 : 0);
    }
}

GeoChain readEdge(ByteReader& r)
{
    r.skip(16);
    EXPECT_EQ(r.u32(), 0u);  // flags
    r.skip(16);
    const uint32_t n = r.u32();
    GeoChain points;
    if (n >= 2) {
        for (uint32_t i = 0; i < n; ++i) points.push_back({r.i32(), r.i32()});
    } else {
        const GeoPoint first{r.i32(), r.i32()};
        r.skip(8);
        if (n == 1) points.push_back(first);
    }
    skipAttributes(r);
    return points;
}

Decoded decode(const std::vector<uint8_t>& bytes)
{
    Decoded d;
    ByteReader r(bytes);
    d.format = r.u32();
    d.kind = r.u32();
    if (d.kind == kGeomPoint) {
        r.skip(16);
        d.node = {r.i32(), r.i32()};
        skipAttributes(r);
    } else if (d.kind == kGeomLine) {
        std::vector<GeoChain> edges(r.u32());
        for (GeoChain& e : edges) e = readEdge(r);
        d.faces.push_back(edges);
    } else if (d.kind == kGeomArea) {
        d.faces.resize(r.u32());
        for (auto& face : d.faces) {
            r.skip(16);
            face.resize(r.u32());
            for (GeoChain& ring : face) {
                r.skip(16 + 4 + 16);
                const uint32_t edges = r.u32();
                EXPECT_EQ(edges, 1u);
                ring = readEdge(r);
            }
        }
    } else if (d.kind == kGeomPoints3D) {
        r.skip(32);
        d.points3D.resize(r.u32());
        for (GeoPoint3D& p : d.points3D) p = {r.i32(), r.i32(), r.f64()};
        skipAttributes(r);
    }
    EXPECT_TRUE(r.atEnd()) << "bytes left after the body";
    return d;
}

TEST(PackedMetrics, PointAndSoundings)
{
    const Decoded p = decode(packPointMetrics(pt(10.5, 54.25)));
    EXPECT_EQ(p.format, 0u);
    EXPECT_EQ(p.kind, kGeomPoint);
    EXPECT_EQ(p.node, pt(10.5, 54.25));

    const std::vector<GeoPoint3D> soundings{{1, 2, 3.5}, {-4, 5, 12.25}};
    const auto bytes = packPoints3DMetrics(soundings);
    // The sounding readers find the count at 40 and the first point at 44.
    ByteReader at40(std::span<const uint8_t>(bytes).subspan(40));
    EXPECT_EQ(at40.u32(), 2u);
    EXPECT_EQ(at40.i32(), 1);
    const Decoded s = decode(bytes);
    ASSERT_EQ(s.points3D.size(), 2u);
    EXPECT_EQ(s.points3D[1].lon, -4);
    EXPECT_EQ(s.points3D[1].value, 12.25);
}

TEST(PackedMetrics, LinesAndShortEdges)
{
    const std::vector<GeoChain> edges{{pt(0, 0), pt(1, 1), pt(2, 0)}, {pt(5, 5), pt(6, 6)}, {pt(7, 7)}, {}};
    const Decoded d = decode(packLineMetrics(edges));
    EXPECT_EQ(d.kind, kGeomLine);
    ASSERT_EQ(d.faces.size(), 1u);
    EXPECT_EQ(d.faces[0], edges);
}

TEST(PackedMetrics, AreasWithHoles)
{
    const GeoChain outer{pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10), pt(0, 0)};
    const GeoChain hole{pt(2, 2), pt(3, 2), pt(3, 3), pt(2, 2)};
    const GeoChain other{pt(20, 20), pt(21, 20), pt(21, 21), pt(20, 20)};
    const std::vector<GeoFace> faces{{outer, hole}, {other}};
    const Decoded d = decode(packAreaMetrics(faces));
    EXPECT_EQ(d.kind, kGeomArea);
    EXPECT_EQ(d.faces, (std::vector<std::vector<GeoChain>>{{outer, hole}, {other}}));
    EXPECT_TRUE(decode(packAreaMetrics({})).faces.empty());
}

TEST(PackedMetrics, BoundsOfChainsAcross180)
{
    GeoRect r{};
    EXPECT_FALSE(boundsOfChains({}, r));
    const std::vector<GeoChain> chains{{pt(179, 1), pt(-179, 2)}, {pt(178, -1), pt(179.5, 0)}};
    ASSERT_TRUE(boundsOfChains(chains, r));
    EXPECT_EQ(r, (GeoRect{pt(178, 0).lon, pt(0, -1).lat, pt(-179, 0).lon, pt(0, 2).lat}));
}

}  // namespace
}  // namespace ce
