/*
 * Decodes a packed metrics array into plain positions, front to back, with one bounds-checked
 * reader. The first word must be 0 and the second picks the layout; blocks that the checks do not
 * need are skipped by size. Running past the end does not stop the decoding at once: the reader
 * remembers it, the loops end early and the final result is false.
 */
#include "outside/chartengine/safety/PackedShape.h"

#include <cstring>

namespace ce::safety {
namespace {

constexpr size_t kBlock = 16;

// Once a read fails, the position stays put and later reads give 0, so callers may test ok() after
// a group of reads.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}
    bool ok() const { return ok_; }
    void skip(size_t n)
    {
        if (!need(n)) return;
        pos_ += n;
    }
    uint32_t u32()
    {
        if (!need(4)) return 0;
        uint32_t v = 0;
        // The lowest byte comes first whatever the machine's own order: bytes 01 02 00 00 give
        // 513.
        for (int i = 0; i < 4; ++i) v |= uint32_t(b_[pos_ + size_t(i)]) << (8 * i);
        pos_ += 4;
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    double f64()
    {
        if (!need(8)) return 0;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t(b_[pos_ + size_t(i)]) << (8 * i);
        pos_ += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // A count that the rest of the array can hold at `unit` bytes per element.
    uint32_t count(size_t unit)
    {
        const uint32_t n = u32();
        // Bounds the loops and reservations that follow: a count of 1000 at 8 bytes each fails
        // when only 100 bytes remain, and 0 is returned instead.
        if (ok_ && size_t(n) * unit > b_.size() - pos_) ok_ = false;
        return ok_ ? n : 0;
    }

private:
    bool need(size_t n)
    {
        // The position never passes the end, so this subtraction cannot wrap, whereas pos_ + n
        // could for a huge n.
        if (ok_ && b_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
    bool ok_ = true;
};

void skipAttributes(Reader& r)
{
    const uint32_t n = r.count(4);
    for (uint32_t i = 0; i < n && r.ok(); ++i) r.skip(8);  // code and value words
}

GeoChain readEdge(Reader& r)
{
    r.skip(kBlock + 4 + 16);
    GeoChain chain;
    const uint32_t n = r.count(8);
    if (n >= 2) {
        chain.reserve(n);
        for (uint32_t i = 0; i < n && r.ok(); ++i) {
            const int32_t lon = r.i32();
            chain.push_back({lon, r.i32()});
        }
    } else {
        // With fewer than two positions the edge still takes 16 bytes here. They must be consumed
        // even for a count of 0, or the attributes would be read from the wrong place.
        const int32_t lon = r.i32();
        const int32_t lat = r.i32();
        r.skip(8);
        if (n == 1) chain.push_back({lon, lat});
    }
    skipAttributes(r);
    return chain;
}

}  // namespace

bool readPackedShape(std::span<const uint8_t> metrics, PackedShape& out)
{
    out = {};
    Reader r(metrics);
    if (r.u32() != 0) return false;
    out.kind = r.u32();
    switch (out.kind) {
    case kGeomPoint: {
        r.skip(kBlock);
        const int32_t lon = r.i32();
        out.point = {lon, r.i32()};
        skipAttributes(r);
        break;
    }
    case kGeomLine: {
        const uint32_t n = r.count(kBlock);
        for (uint32_t i = 0; i < n && r.ok(); ++i) out.edges.push_back(readEdge(r));
        break;
    }
    case kGeomArea: {
        const uint32_t faces = r.count(kBlock);
        for (uint32_t f = 0; f < faces && r.ok(); ++f) {
            r.skip(kBlock);
            GeoFace face;
            const uint32_t rings = r.count(kBlock);
            for (uint32_t k = 0; k < rings && r.ok(); ++k) {
                r.skip(kBlock + 4 + kBlock);
                GeoChain ring;
                const uint32_t edges = r.count(kBlock);
                for (uint32_t e = 0; e < edges && r.ok(); ++e) {
                    GeoChain part = readEdge(r);
                    // Consecutive edges share their joining point.
                    const bool joins = !ring.empty() && !part.empty() && ring.back().lon == part.front().lon &&
                                       ring.back().lat == part.front().lat;
                    // Edges A-B-C and C-D give A-B-C-D. Only an exact match drops a point; edges
                    // that do not touch are simply appended.
                    ring.insert(ring.end(), part.begin() + (joins ? 1 : 0), part.end());
                }
                face.push_back(std::move(ring));
            }
            out.faces.push_back(std::move(face));
        }
        break;
    }
    case kGeomPoints3D: {
        r.skip(2 * kBlock);
        const uint32_t n = r.count(16);
        out.points3D.reserve(n);
        for (uint32_t i = 0; i < n && r.ok(); ++i) {
            const int32_t lon = r.i32();
            const int32_t lat = r.i32();
            out.points3D.push_back({lon, lat, r.f64()});
        }
        skipAttributes(r);
        break;
    }
    default:
        return false;
    }
    // On false, the output may already hold the part decoded before the failure.
    return r.ok();
}

}  // namespace ce::safety
