#include "outside/chartengine/store/PackedGeometry.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "outside/chartengine/store/ByteWriter.h"

namespace ce {

namespace {

using store::ByteReader;

constexpr size_t kBlock = 16;

struct Damaged {};

// A count that the rest of the array can hold at `unit` bytes per element at least.
uint32_t count(ByteReader& r, size_t unit)
{
    const uint32_t n = r.u32();
    if (size_t(n) * unit > r.left()) throw Damaged{};
    return n;
}

// Bytes of an attribute value by its value type (VARIANT type codes).
std::optional<size_t> valueSize(uint16_t type)
{
    switch (type) {
    case 0: case 1: return 0;                   // empty, null
    case 16: case 17: return 1;                 // i1, ui1
    case 2: case 11: case 18: return 2;         // i2, bool, ui2
    case 3: case 4: case 19: case 22: return 4; // i4, r4, ui4, int
    case 5: case 7: return 8;                   // r8, date
    default: return std::nullopt;
    }
}

constexpr uint16_t kText = 8;         // u32 character count, then UTF-16 characters
constexpr uint16_t kArray = 0x2000;   // with an element type: u32 element count, then the elements

void skipAttributes(ByteReader& r)
{
    const uint32_t n = count(r, 6);
    for (uint32_t i = 0; i < n; ++i) {
        r.i32();
        const uint16_t type = r.u16();
        // A text or an array holds one element at least (an empty one is written without value).
        const auto elements = [&](size_t unit) {
            const uint32_t n = count(r, unit);
            if (n == 0) throw Damaged{};
            r.skip(size_t(n) * unit);
        };
        const std::optional<size_t> size = valueSize(type & ~kArray);
        if (type == kText) elements(2);
        else if (!size || ((type & kArray) && *size == 0)) throw Damaged{};
        else if (type & kArray) elements(*size);
        else r.skip(*size);
    }
}

GeoPoint point(ByteReader& r)
{
    const int32_t lon = r.i32();
    return {lon, r.i32()};
}

// A little-endian 32-bit value at p.
int32_t le32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Appends an edge's points to a chain, the first left out where it repeats the chain's last
// point (consecutive edges of a ring share their joining point). Gives the edge's point count.
// An edge of fewer than two points still holds two point slots.
uint32_t appendEdge(ByteReader& r, GeoChain& out)
{
    r.skip(kBlock + 4 + 16);
    const uint32_t n = count(r, 8);
    const std::span<const uint8_t> raw = r.bytes(size_t(std::max(n, 2u)) * 8);
    const auto at = [&](size_t i) { return GeoPoint{le32(raw.data() + 8 * i), le32(raw.data() + 8 * i + 4)}; };
    if (n >= 1) {
        const GeoPoint first = at(0);
        const size_t from = out.empty() || !(out.back() == first) ? 0 : 1;
        if constexpr (std::endian::native == std::endian::little) {
            // Stored as a point is held here (two little-endian 32-bit values): copied at once.
            static_assert(sizeof(GeoPoint) == 8 && offsetof(GeoPoint, lat) == 4 && std::is_trivially_copyable_v<GeoPoint>);
            const size_t end = out.size();
            out.resize(end + (n - from));
            std::memcpy(out.data() + end, raw.data() + 8 * from, 8 * (n - from));
        } else {
            for (size_t i = from; i < n; ++i) out.push_back(at(i));
        }
    }
    skipAttributes(r);
    return n;
}

// An edge into `chain`, which is emptied first (its room kept).
void edge(ByteReader& r, GeoChain& chain)
{
    ByteReader sizing = r;
    sizing.skip(kBlock + 4 + 16);
    chain.clear();
    chain.reserve(count(sizing, 8));
    appendEdge(r, chain);
}

// A ring of edges into `out`, which is emptied first (its room kept).
void ring(ByteReader& r, GeoChain& out)
{
    r.skip(kBlock + 4 + kBlock);
    const uint32_t edges = count(r, kBlock);
    // The points of all edges counted first, so that the ring has its room before it is filled.
    ByteReader sizing = r;
    size_t points = 0;
    for (uint32_t e = 0; e < edges; ++e) {
        sizing.skip(kBlock + 4 + 16);
        const uint32_t n = count(sizing, 8);
        sizing.skip(size_t(std::max(n, 2u)) * 8);
        skipAttributes(sizing);
        points += n;
    }
    out.clear();
    out.reserve(points);
    for (uint32_t e = 0; e < edges; ++e) appendEdge(r, out);
}

void body(ByteReader& r, ObjectGeometry& out)
{
    switch (out.kind) {
    case kGeomPoint:
        r.skip(kBlock);
        out.point = point(r);
        skipAttributes(r);
        break;
    case kGeomLine: {
        // Resized, not rebuilt: the chains already there keep their room.
        out.edges.resize(count(r, kBlock));
        for (GeoChain& e : out.edges) edge(r, e);
        break;
    }
    case kGeomArea: {
        out.faces.resize(count(r, kBlock));
        for (GeoFace& face : out.faces) {
            r.skip(kBlock);
            face.resize(count(r, kBlock));
            for (GeoChain& k : face) ring(r, k);
        }
        break;
    }
    case kGeomPoints3D: {
        r.skip(2 * kBlock);
        const uint32_t n = count(r, 16);
        out.points3D.clear();
        out.points3D.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const GeoPoint p = point(r);
            out.points3D.push_back({p.lon, p.lat, r.f64()});
        }
        skipAttributes(r);
        break;
    }
    default:
        throw Damaged{};
    }
}

// Empties the vectors of every kind but `kind` (their room kept) and sets the point to none.
void clearOtherKinds(ObjectGeometry& g, uint32_t kind)
{
    g.kind = kind;
    g.point = GeoPoint{};
    if (kind != kGeomLine) g.edges.clear();
    if (kind != kGeomArea) g.faces.clear();
    if (kind != kGeomPoints3D) g.points3D.clear();
}

}  // namespace

bool readGeometry(std::span<const uint8_t> metrics, ObjectGeometry& out)
{
    try {
        ByteReader r(metrics);
        if (r.u32() != 0) {
            clearOtherKinds(out, 0);
            return false;
        }
        clearOtherKinds(out, r.u32());
        body(r, out);
        return true;
    } catch (const Damaged&) {
    } catch (const std::out_of_range&) {
    }
    clearOtherKinds(out, 0);
    return false;
}

}  // namespace ce
