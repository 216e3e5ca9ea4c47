/*
 * Decodes packed chart geometry through a cursor that checks each read against the end of the
 * array. Assign picks a reader by kind; faces read rings, rings read edges, and edges read node
 * records or bare points. They all advance one cursor, so each reader must consume exactly its own
 * record or the next one starts at the wrong byte. A read past the end throws Truncated, which
 * Assign turns into an empty result. C3DObjectHelper instead checks header and count once, then
 * copies single points out of the array it holds.
 */
#include "viewinggroups/ObjectMetrics.h"

#include <cstring>
#include <stdexcept>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"

namespace korvan::viewinggroups {

namespace {

constexpr int32_t kKindPoint = 1, kKindLine = 2, kKindArea = 3, kKindPoints3D = 6;
// The 8-byte header and two 16-byte blocks put the count at 8 + 32 = 40; the points start right
// behind its 4 bytes, at 44.
constexpr size_t kPointSetCountOffset = 40;
constexpr size_t kPointSetPointsOffset = 44;
constexpr size_t kEdgeSkippedBytes = 16;
constexpr size_t kShortEdgeBytes = 16;  // a format-0 edge of fewer than two points

// VARTYPE -> width of the value in an attribute list.
size_t ValueWidth(uint16_t type)
{
    switch (type) {
    case 2: case 18: case 11: return 2;   // VT_I2, VT_UI2, VT_BOOL
    case 3: case 19: case 4: case 9: case 10: case 12: case 13: return 4;
    case 16: case 17: return 1;           // VT_I1, VT_UI1
    case 5: case 7: return 8;             // VT_R8, VT_DATE
    default: return 0;
    }
}

struct Truncated : std::runtime_error {
    Truncated() : std::runtime_error("packed metrics shorter than their counts") {}
};

// A read position that never leaves the array.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    template <typename T> T Read()
    {
        T value;
        Need(sizeof(T));
        std::memcpy(&value, p_, sizeof(T));
        p_ += sizeof(T);
        return value;
    }
    void Skip(size_t n)
    {
        Need(n);
        p_ += n;
    }
    geo_metrics_t::Block ReadBlock()
    {
        geo_metrics_t::Block block;
        Need(block.size());
        std::memcpy(block.data(), p_, block.size());
        p_ += block.size();
        return block;
    }
    // Checks that `count` items of `size` bytes follow.
    uint32_t Count(uint32_t count, size_t size) const
    {
        // Dividing the bytes left avoids an overflow of count * size. With 20 bytes left and size
        // 8, a count of 2 passes and 3 throws.
        if (size && count > size_t(end_ - p_) / size) throw Truncated();
        return count;
    }
    const uint8_t* Here() const { return p_; }

private:
    void Need(size_t n) const
    {
        // Compares lengths instead of forming p_ + n, which could already lie beyond the array.
        if (size_t(end_ - p_) < n) throw Truncated();
    }
    const uint8_t* p_;
    const uint8_t* end_;
};

GeoPoint ReadPoint(Cursor& c)
{
    GeoPoint p;
    p.lon = c.Read<int32_t>();
    p.lat = c.Read<int32_t>();
    return p;
}

void ReadAttributes(Cursor& c, geo_metrics_t::attr_t& out)
{
    const uint32_t n = c.Read<uint32_t>();
    // The count needs no check up front: nothing is allocated from it, and each entry takes at
    // least 6 bytes, so too large a count soon throws.
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t code = c.Read<int32_t>();
        const uint16_t type = c.Read<uint16_t>();
        const size_t width = ValueWidth(type);
        int64_t value = 0;
        switch (type) {
        case 2: value = c.Read<int16_t>(); break;
        case 18: value = c.Read<uint16_t>(); break;
        case 3: case 19: value = c.Read<int32_t>(); break;
        case 16: value = c.Read<int8_t>(); break;
        case 17: value = c.Read<uint8_t>(); break;
        // The value still has to be stepped over, for example 8 bytes for type 5, or the next code
        // would be read from its middle.
        default: c.Skip(width); continue;  // no value taken
        }
        // Other codes are read and dropped. When a code repeats, the last value stays.
        if (code == 400) out.a400 = static_cast<uint8_t>(value);
        if (code == 401) out.a401 = static_cast<uint16_t>(value);
        if (code == 402) out.a402 = static_cast<uint8_t>(value);
    }
}

void ReadNode(Cursor& c, geo_metrics_t::node_t& node)
{
    node.block = c.ReadBlock();
    node.position = ReadPoint(c);
    ReadAttributes(c, node.attributes);
}

void PutPointInBlock(geo_metrics_t::node_t& node)
{
    // Fills the first 8 of the 16 bytes; the rest stay zero, since format-0 edges carry no node
    // blocks to read.
    std::memcpy(node.block.data(), &node.position.lon, 4);
    std::memcpy(node.block.data() + 4, &node.position.lat, 4);
}

void ReadEdge(Cursor& c, uint32_t format, geo_metrics_t::edge_t& edge)
{
    edge.block = c.ReadBlock();
    edge.flags = c.Read<uint32_t>();
    c.Skip(kEdgeSkippedBytes);
    std::vector<GeoPoint> inner;
    if (format == kMetricsFormatNodes) {
        ReadNode(c, edge.start);
        ReadNode(c, edge.end);
        const uint32_t m = c.Count(c.Read<uint32_t>(), sizeof(GeoPoint));
        for (uint32_t i = 0; i < m; ++i) inner.push_back(ReadPoint(c));
    } else {
        const uint32_t n = c.Read<uint32_t>();
        // With n = 4 the first point becomes the start, the next two are inner points and the last
        // is the end. With n = 2 there are no inner points.
        if (n >= 2) {
            c.Count(n, sizeof(GeoPoint));
            edge.start.position = ReadPoint(c);
            for (uint32_t i = 1; i + 1 < n; ++i) inner.push_back(ReadPoint(c));
            edge.end.position = ReadPoint(c);
            PutPointInBlock(edge.start);
            PutPointInBlock(edge.end);
        } else {
            // Reads through a copy so that c stays put: the skip below then counts its 16 bytes
            // from the start of the point, whether n is 0 or 1.
            Cursor first = c;
            edge.start.position = ReadPoint(first);
            PutPointInBlock(edge.start);
            edge.end = edge.start;
            c.Skip(kShortEdgeBytes);
        }
    }
    // A straight edge keeps points empty and pointCount 0, so a reader of the record must fall
    // back on start and end.
    if (!inner.empty()) {
        edge.points.reserve(inner.size() + 2);
        edge.points.push_back(edge.start.position);
        edge.points.insert(edge.points.end(), inner.begin(), inner.end());
        edge.points.push_back(edge.end.position);
    }
    edge.pointCount = static_cast<uint32_t>(edge.points.size());
    ReadAttributes(c, edge.attributes);
}

void ReadRing(Cursor& c, uint32_t format, bool bare, geo_metrics_t::ring_t& ring)
{
    if (!bare) {
        ring.blockA = c.ReadBlock();
        ring.value = c.Read<uint32_t>();
        ring.blockB = c.ReadBlock();
    }
    // Edges vary in length, so the count is only held against one byte each. A count that passes
    // but is still too high throws while the edges are read.
    const uint32_t n = c.Count(c.Read<uint32_t>(), 1);
    ring.edges.resize(n);
    for (auto& edge : ring.edges) ReadEdge(c, format, edge);
}

void ReadFace(Cursor& c, uint32_t format, geo_metrics_t::face_t& face)
{
    face.block = c.ReadBlock();
    const uint32_t n = c.Count(c.Read<uint32_t>(), 1);
    face.rings.resize(n);
    for (auto& ring : face.rings) ReadRing(c, format, false, ring);
}

void ReadPoints3D(Cursor& c, geo_metrics_t::pt3d_t& set)
{
    set.blockA = c.ReadBlock();
    set.blockB = c.ReadBlock();
    const uint32_t n = c.Count(c.Read<uint32_t>(), sizeof(GeoPoint3D));
    set.points.resize(n);
    // Here() does not advance the cursor, so the skip after the copy is needed to reach the
    // attributes.
    std::memcpy(set.points.data(), c.Here(), size_t(n) * sizeof(GeoPoint3D));
    c.Skip(size_t(n) * sizeof(GeoPoint3D));
    ReadAttributes(c, set.attributes);
}

}  // namespace

int geo_metrics_t::Clear()
{
    count = 0;
    nodes.clear();
    rings.clear();
    faces.clear();
    sets.clear();
    return 0;
}

// The return value is 0 on success and failure alike; only count tells them apart. The kind stays
// set even when the body could not be decoded.
int geo_metrics_t::Assign(std::span<const uint8_t> body, int32_t newKind, uint32_t format)
{
    Clear();
    kind = newKind;
    Cursor c(body);
    try {
        switch (kind) {
        case kKindPoint: ReadNode(c, nodes.emplace_back()); break;
        case kKindLine: ReadRing(c, format, true, rings.emplace_back()); break;
        case kKindArea: {
            const uint32_t n = c.Count(c.Read<uint32_t>(), 1);
            faces.resize(n);
            for (auto& face : faces) ReadFace(c, format, face);
            break;
        }
        case kKindPoints3D: ReadPoints3D(c, sets.emplace_back()); break;
        default: return 0;
        }
    } catch (const Truncated&) {
        Clear();
        return 0;
    }
    // One list at most is filled, so count is the number of faces for an area and 1 for the other
    // known kinds. An area of 0 faces gives 0, just like a truncated body.
    count = static_cast<uint32_t>(nodes.size() + rings.size() + faces.size() + sets.size());
    return 0;
}

C3DObjectHelper::C3DObjectHelper(std::shared_ptr<const ce::ChartObject> object)
{
    if (!object) throw HResultError(korvan::win::E_POINTER);
    if (object->primitive() != kKindPoints3D) throw HResultError(korvan::win::E_INVALIDARG);
    object_ = std::move(object);
    uint32_t format = 0, count = 0;
    if (object_->metrics(metrics_) != korvan::win::S_OK || metrics_.size() < kPointSetPointsOffset) {
        ReleaseData();
        return;
    }
    std::memcpy(&format, metrics_.data(), 4);
    std::memcpy(&count, metrics_.data() + kPointSetCountOffset, 4);
    // The size test above guarantees at least 44 bytes, so this subtraction cannot wrap below
    // zero.
    if ((format != kMetricsFormatEdges && format != kMetricsFormatNodes) ||
        count > (metrics_.size() - kPointSetPointsOffset) / sizeof(GeoPoint3D)) {
        ReleaseData();
        return;
    }
    // Points into metrics_, which must therefore not be resized or reassigned while points_ is
    // set.
    points_ = metrics_.data() + kPointSetPointsOffset;
    count_ = count;
}

C3DObjectHelper::~C3DObjectHelper() { ReleaseData(); }

void C3DObjectHelper::ReleaseData()
{
    // Afterwards GetPoint and ProjectPoint return E_INVALIDARG. Calling this again, as the
    // destructor may, changes nothing.
    points_ = nullptr;
    count_ = 0;
    metrics_.clear();
}

// Does not check the index; callers must first make sure that points_ is set and index is below
// count_.
GeoPoint3D C3DObjectHelper::PointAt(uint32_t index) const
{
    GeoPoint3D p;  // the points need not be aligned in the array
    std::memcpy(&p, points_ + size_t(index) * sizeof(GeoPoint3D), sizeof p);
    return p;
}

HRESULT C3DObjectHelper::GetPoint(uint32_t index, double& depth) const
{
    if (!points_ || index >= count_) return korvan::win::E_INVALIDARG;
    depth = PointAt(index).value;
    return korvan::win::S_OK;
}

HRESULT C3DObjectHelper::ProjectPoint(QPoint& out, uint32_t index, const ce::Projection* projection, const ce::Viewport* viewport) const
{
    if (!points_ || index >= count_) return korvan::win::E_INVALIDARG;
    if (!projection) return korvan::win::E_POINTER;
    const GeoPoint3D p = PointAt(index);
    const GeoPoint g{p.lon, p.lat};
    projection->toPlane(&g, &out, 1);
    // Converts the plane position in place. Without a viewport, out keeps plane coordinates, not
    // window pixels.
    if (viewport) viewport->planeToScreen(&out, 1);
    return korvan::win::S_OK;
}

}  // namespace korvan::viewinggroups
