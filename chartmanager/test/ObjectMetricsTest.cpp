/*
 * Checks the decoding of packed object geometry into points, lines, areas and sounding sets, and
 * the helper that reads soundings from a chart object. Arrays come from the engine's own pack
 * functions where these suffice, and are built byte by byte with Put where node attributes and
 * damaged input are needed. The last test takes its objects from a real cell and is skipped
 * without it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "viewinggroups/ObjectMetrics.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"

using namespace korvan::viewinggroups;

namespace {

// Decodes a whole packed array as the object geometry functions do.
geo_metrics_t Decode(const std::vector<uint8_t>& packed)
{
    // The array opens with the format and the kind, four bytes each; Assign takes them as
    // arguments and gets only the body. Copying with memcpy avoids reading integers through a byte
    // pointer.
    uint32_t format = 0, kind = 0;
    std::memcpy(&format, packed.data(), 4);
    std::memcpy(&kind, packed.data() + 4, 4);
    geo_metrics_t m;
    m.Assign(std::span(packed).subspan(kMetricsBodyOffset), static_cast<int32_t>(kind), format);
    return m;
}

// Appends the bytes of one value without padding, so consecutive calls give a tightly packed
// record. The type argument sets the field's width and is therefore spelled out at each call.
template <typename T> void Put(std::vector<uint8_t>& out, T v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

}  // namespace

TEST(GeoMetrics, DecodesTheEngineLayouts)
{
    const auto point = Decode(ce::packPointMetrics({100, -200}));
    ASSERT_EQ(point.count, 1u);
    EXPECT_EQ(point.nodes[0].position, (GeoPoint{100, -200}));

    // Two chains of one line become one ring with two edges. The second has a point between its
    // ends, so its edge keeps the full list, ends included.
    const std::vector<ce::GeoChain> line{{{0, 0}, {10, 10}}, {{10, 10}, {20, 5}, {30, 0}}};
    const auto l = Decode(ce::packLineMetrics(line));
    ASSERT_EQ(l.count, 1u);
    ASSERT_EQ(l.rings[0].edges.size(), 2u);
    EXPECT_TRUE(l.rings[0].edges[0].points.empty());  // two points: held by the nodes
    EXPECT_EQ(l.rings[0].edges[0].end.position, (GeoPoint{10, 10}));
    EXPECT_EQ(l.rings[0].edges[1].points, (std::vector<GeoPoint>{{10, 10}, {20, 5}, {30, 0}}));

    // One face with an outer ring and a hole: the count is of faces, and the hole appears as a
    // second ring.
    const std::vector<ce::GeoFace> faces{{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {{2, 2}, {3, 2}, {3, 3}, {2, 2}}}};
    const auto area = Decode(ce::packAreaMetrics(faces));
    ASSERT_EQ(area.count, 1u);
    EXPECT_EQ(area.faces[0].rings.size(), 2u);

    // Both soundings belong to a single set, so the count is 1 and the points are counted inside
    // the set.
    const std::vector<GeoPoint3D> soundings{{1, 2, 5.5}, {3, 4, 12.0}};
    const auto s = Decode(ce::packPoints3DMetrics(soundings));
    ASSERT_EQ(s.count, 1u);
    ASSERT_EQ(s.sets[0].points.size(), 2u);
    EXPECT_EQ(s.sets[0].points[1].value, 12.0);

    geo_metrics_t other;
    // An empty array is accepted: the kind is still taken over and the count is zero.
    EXPECT_EQ(other.Assign(std::span<const uint8_t>(), 4, 0), 0);
    EXPECT_EQ(other.kind, 4);
    EXPECT_EQ(other.count, 0u);
    std::vector<uint8_t> noFaces;
    Put<uint32_t>(noFaces, 0);
    // The comma discards what Assign returns but runs it first, so the count compared is the one
    // after decoding.
    EXPECT_EQ((other.Assign(noFaces, 3, 0), other.count), 0u);
}

TEST(GeoMetrics, NodeFormatAttributesAndDamage)
{
    // A format-2 line: one edge whose nodes carry attributes, no inner points.
    std::vector<uint8_t> node;
    // Filler ahead of the position. A decoder that did not step over these 16 bytes would not find
    // 7 and 8.
    node.resize(16, 0xAB);
    Put<int32_t>(node, 7);
    Put<int32_t>(node, 8);
    Put<uint32_t>(node, 4);  // attributes
    // Each attribute is a code, a value type and a value whose length follows from the type; type
    // 17 takes one byte.
    Put<int32_t>(node, 400), Put<uint16_t>(node, 17), Put<uint8_t>(node, 9);
    // An attribute that is not kept must still be passed over by its full eight bytes, or the
    // entry for 401 would be read from the wrong place.
    Put<int32_t>(node, 999), Put<uint16_t>(node, 5), Put<double>(node, 1.0);  // VT_R8 skipped
    Put<int32_t>(node, 401), Put<uint16_t>(node, 3), Put<int32_t>(node, 0x12345);  // low 16 bits
    Put<int32_t>(node, 402), Put<uint16_t>(node, 8);  // VT_BSTR: no value bytes
    std::vector<uint8_t> body;
    Put<uint32_t>(body, 1);  // edge count
    body.resize(body.size() + 16, 0);
    Put<uint32_t>(body, 1);  // flags: walked backwards
    body.resize(body.size() + 16, 0);
    // The same node serves as start and end of the edge.
    body.insert(body.end(), node.begin(), node.end());
    body.insert(body.end(), node.begin(), node.end());
    Put<uint32_t>(body, 0);  // inner points
    Put<uint32_t>(body, 0);  // edge attributes
    geo_metrics_t m;
    m.Assign(body, 2, kMetricsFormatNodes);
    ASSERT_EQ(m.count, 1u);
    const auto& edge = m.rings[0].edges[0];
    EXPECT_EQ(edge.flags, 1u);
    EXPECT_TRUE(edge.points.empty());
    EXPECT_EQ(edge.start.position, (GeoPoint{7, 8}));
    EXPECT_EQ(edge.start.attributes.a400, 9);
    EXPECT_EQ(edge.start.attributes.a401, 0x2345);

    // Every shortened copy decodes to nothing instead of reading past the array.
    for (size_t n = 0; n < body.size(); ++n) {
        m.Assign(std::span(body).first(n), 2, kMetricsFormatNodes);
        EXPECT_EQ(m.count, 0u) << n;
    }
    EXPECT_EQ(m.Clear(), 0);
}

TEST(GeoMetrics, SoundingsOfTheNoaaCell)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    std::shared_ptr<ce::DataSetIterator> sets;
    ASSERT_EQ(db->dataSets(sets), 0);
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    ASSERT_EQ(sets->next(1, &set, &got), 0);
    std::shared_ptr<ce::ObjectIterator> objects;
    ASSERT_EQ(set->objects(objects), 0);
    std::shared_ptr<ce::ChartObject> object, sounding, area;
    // Stops as soon as one sounding set (primitive 6) and one area (primitive 3) are found, so the
    // whole cell need not be walked.
    while (objects->next(object) == 0 && object && !(sounding && area)) {
        if (object->primitive() == 6 && !sounding) sounding = object;
        if (object->primitive() == 3 && !area) area = object;
    }
    ASSERT_TRUE(sounding);
    C3DObjectHelper helper(sounding);
    ASSERT_GT(helper.Count(), 0u);
    double depth = -1;
    EXPECT_EQ(helper.GetPoint(0, depth), 0);
    EXPECT_GE(depth, -20.0);
    EXPECT_LT(depth, 100.0);
    // Indexes start at 0, so Count() is the first one out of range.
    EXPECT_EQ(helper.GetPoint(helper.Count(), depth), korvan::win::E_INVALIDARG);
    QPoint screen;
    EXPECT_EQ(helper.ProjectPoint(screen, 0, nullptr, nullptr), korvan::win::E_POINTER);
    // The index is checked before the pointers: with the same null arguments a valid index gives
    // E_POINTER and this one E_INVALIDARG.
    EXPECT_EQ(helper.ProjectPoint(screen, helper.Count(), nullptr, nullptr), korvan::win::E_INVALIDARG);

    ASSERT_TRUE(area);
    // The constructor reports a bad object by throwing, with the reason in hr; the line after it
    // runs only if nothing was thrown. A wrong kind and a null object give different codes.
    try {
        C3DObjectHelper wrong(area);
        ADD_FAILURE() << "an area is not a point set";
    } catch (const HResultError& e) {
        EXPECT_EQ(e.hr, korvan::win::E_INVALIDARG);
    }
    try {
        C3DObjectHelper none(nullptr);
        ADD_FAILURE();
    } catch (const HResultError& e) {
        EXPECT_EQ(e.hr, korvan::win::E_POINTER);
    }
}
