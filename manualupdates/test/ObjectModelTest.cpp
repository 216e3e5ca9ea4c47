/*
 * Tests the geometry and attribute entries: their sizes and bytes when saved, the refusal of
 * damaged blocks, the walks, the bounds of polylines, and the dump and validation of attributes.
 * buildArea makes the sample area that several tests save, damage or walk, and saved turns a
 * metrics entry into its bytes. Round trips compare the bytes of a second save with the first, and
 * the chart store's own reader is run on the same block to show that both agree on the format.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "manualupdates/model/FeatureEntry.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace korvan::manualupdates {
namespace {

using namespace korvan::win;

GeoPoint pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

// Runs both passes of Save and checks that they agree: a measuring pass that came out smaller than
// the writing one would overrun the buffer.
std::vector<uint8_t> saved(const CMetricsEntry& m)
{
    std::vector<uint8_t> out(m.Save(nullptr));
    EXPECT_EQ(m.Save(out.data()), out.size());
    return out;
}

// The vector ends with this call, so the entry has to hold its own copy of the points. The caller
// hands the new entry to a list.
CEdgeEntry* edge(std::vector<GeoPoint> points, int32_t flags = kLineEdgeFlags)
{
    return new CEdgeEntry(flags, uint32_t(points.size()), points.data(), nullptr, nullptr, kEdgeAllocationStep);
}

// An area of one face: an outer ring of two edges with attributes of every kind, and a hole.
void buildArea(CMetricsEntry& m)
{
    // Drops whatever the entry held, so the face list starts empty for any entry passed in.
    m.SetType(kMetricsArea);
    auto* face = new CFaceEntry();
    auto* outer = new CRingEntry();
    // The two outer edges share their end points: this one ends at (1, 1), where the next begins,
    // and that one ends at (0, 0), where this one begins.
    CEdgeEntry* first = edge({pt(0, 0), pt(1, 0), pt(1, 1)}, kRingEdgeFlags);
    SetAttribute(first->attributes, 116, Variant("Nørre Sund"));
    // 70000 does not fit in 16 bits, so list items stored too narrowly would come back changed.
    SetAttribute(first->attributes, 75, Variant(std::vector<int32_t>{1, 3, 70000}));
    SetAttribute(first->attributes, 179, Variant(2.5));
    SetAttribute(first->attributes, 45001, Variant(OleDate{46000.5}));
    SetAttribute(first->attributes, 12, Variant(true));
    SetAttribute(first->attributes, 13, Variant(-7));
    SetAttribute(first->attributes, 14, Variant(std::string()));  // written without value
    outer->edges.Append(first);
    outer->edges.Append(edge({pt(1, 1), pt(0, 1), pt(0, 0)}, kRingEdgeFlags));
    // Has to follow the appends, since the bounds come from the points of the edges; on a ring
    // without edges the call changes nothing.
    outer->CalcBounds();
    auto* hole = new CRingEntry();
    hole->edges.Append(edge({pt(0.4, 0.4), pt(0.6, 0.4), pt(0.6, 0.6), pt(0.4, 0.4)}, kRingEdgeFlags));
    hole->CalcBounds();
    face->rings.Append(outer);
    face->rings.Append(hole);
    m.Faces()->Append(face);
}

TEST(ObjectModel, RecordSizesOfThePart)
{
    CMetricsEntry point(kMetricsPoint);
    point.Node()->position = pt(3, 4);
    // The 8 bytes of type header and a node record of 28.
    EXPECT_EQ(point.Save(nullptr), 36u);
    for (uint32_t n : {1u, 2u, 7u}) {
        CMetricsEntry line(kMetricsLine);
        line.Edges()->Append(edge(std::vector<GeoPoint>(n, pt(1, 1))));
        // After the header and the edge count, each edge takes an id of 16 bytes, flags, bounds of
        // 16, a point count, 8 bytes a point and one more word. One point gives 64 bytes, seven
        // give 112.
        EXPECT_EQ(line.Save(nullptr), 8 + 4 + (16 + 4 + 16 + 4 + 8 * n + 4)) << n;
    }
    CAttributeEntry empty(47, Variant(std::string()));
    std::vector<uint8_t> bytes(SaveAttribute(empty, nullptr));
    ASSERT_EQ(bytes.size(), 6u);
    SaveAttribute(empty, bytes.data());
    // Only the code is left to see: an empty string is saved without a value and so reads back
    // below as an empty variant, not as a string.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{47, 0, 0, 0, 0, 0}));
    CAttributeEntry read;
    EXPECT_EQ(LoadAttribute(read, bytes), 6u);
    EXPECT_EQ(read.code, 47);
    EXPECT_TRUE(read.value.IsEmpty());
}

TEST(ObjectModel, AnAreaWithAttributesRoundTripsAndTheStoreReadsIt)
{
    CMetricsEntry area;
    buildArea(area);
    const std::vector<uint8_t> bytes = saved(area);
    CMetricsEntry back;
    ASSERT_EQ(back.Load(bytes), bytes.size());
    // Comparing the saved bytes covers each field of the block at once, ids, flags and bounds
    // included.
    EXPECT_EQ(saved(back), bytes);
    const CEdgeEntry* first = back.Faces()->First()->rings.First()->edges.First();
    // All seven are there, the valueless one among them: it loses its empty string but keeps its
    // entry.
    ASSERT_EQ(first->attributes.Count(), 7u);
    EXPECT_EQ(FindAttribute(first->attributes, 116)->value, Variant("Nørre Sund"));
    EXPECT_EQ(FindAttribute(first->attributes, 75)->value, Variant(std::vector<int32_t>{1, 3, 70000}));
    EXPECT_EQ(FindAttribute(first->attributes, 45001)->value, Variant(OleDate{46000.5}));
    EXPECT_EQ(FindAttribute(first->attributes, 12)->value, Variant(true));
    EXPECT_TRUE(FindAttribute(first->attributes, 14)->value.IsEmpty());
    GeoRect outer{};
    ASSERT_EQ(back.Faces()->First()->GetBounds(&outer), S_OK);
    // The hole lies inside the outer ring, so the bounds of the face are those of the outer ring.
    EXPECT_EQ(outer, (GeoRect{pt(0, 0).lon, pt(0, 0).lat, pt(1, 1).lon, pt(1, 1).lat}));

    // The chart store reads the same bytes: the geometry an update hands over is stored as it is.
    ce::ObjectGeometry geometry;
    ASSERT_TRUE(ce::readGeometry(bytes, geometry));
    ASSERT_EQ(geometry.faces.size(), 1u);
    // The store joins the edges into one closed chain: two edges of three points give five, as the
    // shared corner (1, 1) appears once.
    EXPECT_EQ(geometry.faces[0][0], (ce::GeoChain{pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1), pt(0, 0)}));
    EXPECT_EQ(geometry.faces[0].size(), 2u);
}

// Every cut of a valid array, and arrays whose counts run past their end, are refused without
// reading past the end (the sanitizer pass would see it) and leave the metrics whole.
TEST(ObjectModel, TruncatedAndGarbledArraysAreRefused)
{
    CMetricsEntry area;
    buildArea(area);
    const std::vector<uint8_t> bytes = saved(area);
    // Starts at 8 because a shorter array does not throw: Load answers 0 when the header is
    // incomplete.
    for (size_t n = 8; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(n));  // its own allocation: overruns are seen
        CMetricsEntry m;
        try {
            m.Load(cut);
            ADD_FAILURE() << "a cut at " << n << " was read";
        } catch (const MetricsError& e) {
            EXPECT_EQ(e.code(), E_FAIL);
        }
    }
    // Replaces one word in a copy of the valid block, so each case differs from a readable block
    // in a single count.
    const auto garbled = [&](size_t at, std::vector<uint8_t> word) {
        std::vector<uint8_t> g = bytes;
        std::copy(word.begin(), word.end(), g.begin() + ptrdiff_t(at));
        return g;
    };
    // Offsets: 8 face count, 12 face id, 28 ring count, 32 ring id, 48 flags, 52 bounds,
    // 68 edge count, 72 edge id, 88 flags, 92 bounds, 108 point count.
    const std::vector<std::vector<uint8_t>> cases{
        garbled(8, {0xFF, 0xFF, 0xFF, 0x7F}), garbled(28, {0xFF, 0xFF, 0xFF, 0xFF}), garbled(68, {0, 0, 0, 0}),
        garbled(108, {0, 0, 0, 0}), garbled(108, {0xFF, 0xFF, 0xFF, 0x1F}), garbled(108 + 4 + 24, {0xFF, 0xFF, 0, 0})};
    // The cases cover counts of zero, which edges and points may not have, and counts far beyond
    // the data. 0x1FFFFFFF points of 8 bytes would need 4294967288 bytes, just below what 32 bits
    // can hold.
    for (size_t i = 0; i < cases.size(); ++i) {
        CMetricsEntry m;
        EXPECT_THROW(m.Load(cases[i]), MetricsError) << i;
    }
    // A first word other than 0: refused, the geometry in place stays.
    std::vector<uint8_t> reserved = bytes;
    reserved[0] = 1;
    CMetricsEntry kept;
    buildArea(kept);
    // The reserved word is tested before SetType clears anything, which is why the area can be
    // saved unchanged below.
    EXPECT_EQ(kept.Load(reserved), 0u);
    EXPECT_EQ(saved(kept), bytes);
    // Five bytes are too few for the two header words, and this too is refused by result, not by
    // exception.
    EXPECT_EQ(kept.Load(std::span<const uint8_t>(bytes.data(), 5)), 0u);
}

TEST(ObjectModel, WalksAndEdgeQueries)
{
    CMetricsEntry area;
    buildArea(area);
    CEdge* e = nullptr;
    // Asking for the wrong kind of geometry is an error, unlike an empty list of the right kind,
    // which gives S_FALSE below.
    EXPECT_EQ(area.GetFirstEdge(&e), E_NOTIMPL);
    CFace* f = nullptr;
    ASSERT_EQ(area.GetFirstFace(&f), S_OK);
    // The area has a single face, so the second step is already the end and must also null the
    // pointer.
    EXPECT_EQ(area.GetNextFace(&f), S_FALSE);
    EXPECT_EQ(f, nullptr);
    CMetricsEntry line(kMetricsLine);
    EXPECT_EQ(line.GetFirstEdge(&e), S_FALSE);
    EXPECT_EQ(line.GetNextFace(&f), S_FALSE);
    // The null pointer is tested before the type, so it wins although a line has no node either.
    EXPECT_EQ(line.GetNode(nullptr), E_POINTER);
    CNode* node = nullptr;
    EXPECT_EQ(line.GetNode(&node), E_NOTIMPL);

    // The temporary vector lives only until the end of this declaration, so the queries below read
    // the entry's own points.
    CEdgeEntry two(0, 2, std::vector<GeoPoint>{pt(0, 0), pt(1, 1)}.data(), nullptr, nullptr, kEdgeAllocationStep);
    int32_t inner = -1;
    ASSERT_EQ(two.GetInnerPointCount(&inner), S_OK);
    EXPECT_EQ(inner, 0);
    // Starts as a valid address so that the null expected afterwards must come from the call.
    const GeoPoint* points = &two.points[0];
    EXPECT_EQ(two.GetInnerPoints(&points), S_FALSE);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(two.IsReversed(), S_FALSE);
    CEdgeEntry none;
    GeoPoint p;
    EXPECT_EQ(none.GetFirstPoint(&p), E_FAIL);
    // An edge without points takes no bytes, not even its fixed fields.
    EXPECT_EQ(none.Save(nullptr), 0u);
}

TEST(ObjectModel, PolylineBounds)
{
    // Coordinates are raw integers here, where the full circle of longitude is 2 to the 32nd and
    // steps wrap. The first case goes 0x200 east over the 180th meridian, so its west value is
    // greater than its east value.
    struct Case {
        std::vector<GeoPoint> points;
        GeoRect expected;
        HRESULT result;
    } cases[] = {
        {{{0x7FFFFF00, 10}, {int32_t(0x80000100), 20}}, {0x7FFFFF00, 10, int32_t(0x80000100), 20}, S_OK},  // over 180
        {{{100, 5}, {-100, -5}, {50, 0}}, {-100, -5, 100, 5}, S_OK},
        {{{7, 8}}, {7, 8, 7, 8}, S_OK},
        // Round the whole circle in four steps east.
        {{{0, 0}, {0x40000000, 0}, {int32_t(0x80000000), 0}, {int32_t(0xC0000000), 0}, {0, 0}},
         {int32_t(0x80000000), 0, int32_t(0x80000000), 0}, S_FALSE},
    };
    // The last case takes four steps of a quarter circle; their merged pieces run from the lowest
    // to the highest integer, which is reported as S_FALSE.
    for (const Case& c : cases) {
        GeoRect r{};
        EXPECT_EQ(CalcPolylineBounds(c.points.data(), uint32_t(c.points.size()), &r), c.result);
        EXPECT_EQ(r, c.expected);
    }
    GeoRect r{};
    EXPECT_EQ(CalcPolylineBounds(nullptr, 3, &r), E_INVALIDARG);
}

TEST(ObjectModel, SetAttributeKeepsAValueOfAnotherType)
{
    CAttributeEntry::CList list;
    SetAttribute(list, 45002, Variant(int32_t(3)));
    // The entry already holds a number, so the text is dropped and 3 stays; the 4 below has the
    // same type and replaces it in place.
    SetAttribute(list, 45002, Variant("text"));
    EXPECT_EQ(FindAttribute(list, 45002)->value, Variant(int32_t(3)));
    SetAttribute(list, 45002, Variant(int32_t(4)));
    EXPECT_EQ(FindAttribute(list, 45002)->value, Variant(int32_t(4)));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(FindAttribute(list, 1), nullptr);
}

TEST(ObjectModel, AFeatureLoadsFromAChartObjectAndGivesItsArrays)
{
    ce::ObjectRecord r;
    r.id = ce::makeObjectId(550, 9, 1, "GB5HARB1");
    r.classCode = 159;
    r.primitive = ce::kGeomPoint;
    r.metrics = ce::packPointMetrics(pt(-0.5, 50.5));
    r.attributes = {{179, Variant(3.5)}, {75, Variant(std::vector<int32_t>{1, 3})}};
    // Made from the record alone, with a null first argument in place of a data set.
    const ce::ChartObject object(nullptr, r);
    CGeoFeature feature;
    ASSERT_EQ(feature.LoadFromObject(&object), S_OK);
    EXPECT_EQ(feature.identifier, r.id);
    EXPECT_EQ(feature.classCode, 159);
    EXPECT_EQ(feature.metrics.Node()->position, pt(-0.5, 50.5));
    ce::AttributeArrays arrays;
    ASSERT_EQ(feature.GetAttributeArrays(&arrays), S_OK);
    EXPECT_EQ(arrays.codes.size(), 2u);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(feature.SaveMetricsToArray(&bytes), S_OK);
    // Point metrics packed by the store and those saved from the loaded feature are the same
    // bytes.
    EXPECT_EQ(bytes, r.metrics);
    // A null object is an error, but the feature is reset first: the class code goes back to -1
    // and the attributes are gone.
    EXPECT_EQ(feature.LoadFromObject(nullptr), E_POINTER);
    EXPECT_EQ(feature.classCode, -1);
    EXPECT_EQ(feature.GetAttributeArrays(&arrays), S_FALSE);
}

TEST(ObjectModel, DumpAndValidate)
{
    struct Case {
        Variant value;
        std::string dump;
        // The result of Validate, which is separate from the fault: the empty string adds a fault
        // yet gives 0, while the boolean gives 1.
        int valid;
        const char* fault;
    } cases[] = {
        {Variant(int32_t(5)), "  Code: 47  Type: 3 Value: 5\r\n", 0, nullptr},
        {Variant(2.5), "  Code: 47  Type: 5 Value: 2.500000\r\n", 0, nullptr},
        {Variant(), "  Code: 47 Value: unknown\r\n", 0, nullptr},
        {Variant(std::vector<int32_t>{1, 2, 3}), "  Code: 47  Type: 2003 Value: \r\n     0: 1\r\n     1: 2\r\n     2: 3\r\n", 0, nullptr},
        {Variant(std::string(127, 'a')), "  Code: 47  Type: 8 Value: " + std::string(127, 'a') + "\r\n", 0, nullptr},
        {Variant(std::string(128, 'a')), "  Code: 47  Type: 8 Value: long string\r\n", 0, nullptr},
        {Variant(std::string()), "", 0, "Empty string attribute"},
        {Variant(true), "  Code: 47 Unknown attribute type: B\r\n", 1, "Invalid atrribute type"},
        {Variant(OleDate{40000}), "", 0, nullptr},
    };
    ce::ObjectRecord r;
    r.id = ce::makeObjectId(550, 9, 1, "GB5HARB1");
    const ce::ChartObject object(nullptr, r);
    for (const Case& c : cases) {
        const CAttributeEntry entry(47, c.value);
        std::ostringstream out;
        // Not zero at first, so that for the values that print nothing the call itself has to
        // store the 0.
        uint32_t written = 99;
        ASSERT_EQ(entry.Dump(&out, &written), S_OK);
        // Strings are printed up to 127 characters; at 128 the dump puts a fixed remark in their
        // place.
        EXPECT_EQ(out.str(), c.dump);
        EXPECT_EQ(written, c.dump.size());
        CErrorList errors;
        EXPECT_EQ(entry.Validate(&object, &errors), c.valid);
        ASSERT_EQ(errors.Count(), c.fault ? 1u : 0u);
        // Values without a fault have no list entry to look at.
        if (!c.fault) continue;
        const CErrorListEntry& e = *errors.First();
        EXPECT_EQ(e.message, c.fault);
        EXPECT_EQ(e.source, "IntGeoObject::CAttributeEntry");
        EXPECT_EQ(e.severity, 1);
        EXPECT_EQ(e.code, 5);
        EXPECT_EQ(e.object, r.id);
        EXPECT_EQ(GuidToString(ce::toGuid(e.sourceObject)), "{00000000-0000-0000-496E-7465726E616C}");
        // Both pointers may be null: the result is the same when there is nowhere to put the
        // fault.
        EXPECT_EQ(entry.Validate(nullptr, nullptr), c.valid);
    }
    EXPECT_EQ(CAttributeEntry(1, Variant(1)).Dump(nullptr, nullptr), E_POINTER);
}

}  // namespace
}  // namespace korvan::manualupdates
