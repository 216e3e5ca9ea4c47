/*
 * Decodes an object's packed metrics into points, chains and faces in one forward pass. A
 * bounds-checked cursor carries the position and a failure flag that stays set once raised, so
 * several reads can run before one check. Counts are tested against the bytes left before they
 * size anything. On false the output may be partly filled.
 */
#include "outside/chartengine/draw/Geometry.h"

#include <cstring>

namespace ce {

namespace {

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Compares with the remainder rather than adding to the position, which could wrap. A failed
    // skip moves nothing.
    bool skip(size_t n)
    {
        if (bytes_.size() - pos_ < n) return ok_ = false;
        pos_ += n;
        return true;
    }
    template <class T>
    T get()
    {
        T v{};
        if (bytes_.size() - pos_ < sizeof(T)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    GeoPoint point()
    {
        // Longitude is read in its own statement to make the byte order plain: longitude first,
        // then latitude.
        const int32_t lon = get<int32_t>();
        return GeoPoint{lon, get<int32_t>()};
    }
    size_t left() const { return bytes_.size() - pos_; }
    bool ok() const { return ok_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// A record with a nonzero attribute count is refused, since nothing here decodes attributes.
bool noAttributes(Reader& r) { return r.get<uint32_t>() == 0 && r.ok(); }

bool edge(Reader& r, GeoChain& out)
{
    r.skip(16 + 4 + 16);
    const uint32_t n = r.get<uint32_t>();
    // A point takes 8 bytes: with 20 left, 20 / 8 = 2, so a count of 3 is refused before the
    // resize.
    if (!r.ok() || n > r.left() / 8) return false;
    if (n >= 2) {
        out.resize(n);
        for (GeoPoint& p : out) p = r.point();
    } else {
        // Below two points the record still holds 16 bytes of point space, which must be consumed
        // to reach the attribute count. With n = 0 the chain stays empty.
        const GeoPoint p = r.point();
        r.skip(8);
        if (n == 1) out.assign(1, p);
    }
    return noAttributes(r);
}

}  // namespace

bool readGeometry(std::span<const uint8_t> metrics, ObjectGeometry& out)
{
    out = ObjectGeometry{};
    Reader r(metrics);
    if (r.get<uint32_t>() != 0) return false;
    out.kind = r.get<uint32_t>();
    switch (out.kind) {
    case kGeomPoint:
        r.skip(16);
        out.point = r.point();
        return noAttributes(r);
    case kGeomLine: {
        const uint32_t n = r.get<uint32_t>();
        // 40 bytes is an edge's fixed head, 16 + 4 + 16 + 4, so this caps the count without
        // proving that every edge fits.
        if (!r.ok() || n > r.left() / 40) return false;
        out.edges.resize(n);
        for (GeoChain& e : out.edges)
            if (!edge(r, e)) return false;
        return true;
    }
    case kGeomArea: {
        const uint32_t faces = r.get<uint32_t>();
        if (!r.ok() || faces > r.left() / 20) return false;
        out.faces.resize(faces);
        for (GeoFace& face : out.faces) {
            r.skip(16);
            const uint32_t rings = r.get<uint32_t>();
            if (!r.ok() || rings > r.left() / 40) return false;
            for (uint32_t i = 0; i < rings; ++i) {
                r.skip(16 + 4 + 16);
                const uint32_t edges = r.get<uint32_t>();
                if (!r.ok() || edges > r.left() / 40) return false;
                GeoChain ring;
                for (uint32_t e = 0; e < edges; ++e) {
                    GeoChain part;
                    if (!edge(r, part)) return false;
                    // Edges are joined in stored order, and a point shared by two neighbours is
                    // kept twice.
                    ring.insert(ring.end(), part.begin(), part.end());
                }
                face.push_back(std::move(ring));
            }
        }
        return true;
    }
    case kGeomPoints3D: {
        r.skip(32);
        const uint32_t n = r.get<uint32_t>();
        if (!r.ok() || n > r.left() / 16) return false;
        out.points3D.resize(n);
        for (GeoPoint3D& p : out.points3D) {
            p.lon = r.get<int32_t>();
            p.lat = r.get<int32_t>();
            p.value = r.get<double>();
        }
        return noAttributes(r);
    }
    default:
        return false;
    }
}

}  // namespace ce
