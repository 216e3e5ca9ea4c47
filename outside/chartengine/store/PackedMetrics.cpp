/*
 * Turns points, edges and faces into the byte array of format 0, and finds the rectangle that
 * encloses a set of chains. Each pack function writes the same eight bytes of format and kind,
 * then its own body, and hands over the writer's bytes at the end. Lines and areas share one edge
 * routine; edgeBytes repeats its layout as a sum, so the two have to change together.
 */
#include "outside/chartengine/store/PackedMetrics.h"

#include <algorithm>
#include <cstring>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/store/ByteWriter.h"

namespace ce {

namespace {

using store::ByteWriter;

constexpr uint32_t kFormat0 = 0;
constexpr size_t kBlock = 16;

void header(ByteWriter& w, GeometryKind kind)
{
    w.u32(kFormat0);
    w.u32(kind);
}

void noAttributes(ByteWriter& w) { w.u32(0); }

void point(ByteWriter& w, const GeoPoint& p)
{
    w.i32(p.lon);
    w.i32(p.lat);
}

void edge(ByteWriter& w, const GeoChain& points)
{
    w.zeros(kBlock);
    w.u32(0);  // flags: walked forwards
    w.zeros(16);
    w.u32(uint32_t(points.size()));
    // Fewer than two points still take 16 bytes here, so edges of 0, 1 and 2 points all come to 60
    // bytes, while the count written above stays the true one.
    if (points.size() >= 2) {
        uint8_t* to = w.extend(points.size() * 8);
        for (const GeoPoint& p : points) to = ByteWriter::put(ByteWriter::put(to, uint32_t(p.lon), 4), uint32_t(p.lat), 4);
    } else {
        // Readers take the first point for both nodes and then skip 16 bytes.
        if (points.empty())
            w.zeros(8);
        else
            point(w, points.front());
        w.zeros(8);
    }
    noAttributes(w);
}

// The bytes edge() writes for `points`.
size_t edgeBytes(const GeoChain& points) { return kBlock + 4 + 16 + 4 + (points.size() >= 2 ? points.size() * 8 : 16) + 4; }

}  // namespace

std::vector<uint8_t> packPointMetrics(const GeoPoint& p)
{
    ByteWriter w;
    header(w, kGeomPoint);
    w.zeros(kBlock);
    point(w, p);
    noAttributes(w);
    return w.take();
}

std::vector<uint8_t> packLineMetrics(std::span<const GeoChain> edges)
{
    // Written into room made for it all at once: an area or line of thousands of points would
    // otherwise be copied each time the bytes outgrow their room.
    size_t bytes = 12;
    for (const GeoChain& e : edges) bytes += edgeBytes(e);
    ByteWriter w;
    w.reserve(bytes);
    header(w, kGeomLine);
    w.u32(uint32_t(edges.size()));
    for (const GeoChain& e : edges) edge(w, e);
    return w.take();
}

std::vector<uint8_t> packAreaMetrics(std::span<const GeoFace> faces)
{
    size_t bytes = 12;  // as the lines' above
    for (const GeoFace& face : faces) {
        bytes += kBlock + 4;
        // Two blocks and two numbers stand before each ring's edge. A single face with one closed
        // ring of four points comes to 12 + 20 + 40 + 76 = 148 bytes.
        for (const GeoChain& ring : face) bytes += 2 * (kBlock + 4) + edgeBytes(ring);
    }
    ByteWriter w;
    w.reserve(bytes);
    header(w, kGeomArea);
    w.u32(uint32_t(faces.size()));
    for (const GeoFace& face : faces) {
        w.zeros(kBlock);
        w.u32(uint32_t(face.size()));
        for (const GeoChain& ring : face) {
            w.zeros(kBlock);
            w.u32(0);
            w.zeros(kBlock);
            w.u32(1);
            edge(w, ring);
        }
    }
    return w.take();
}

std::vector<uint8_t> packPoints3DMetrics(std::span<const GeoPoint3D> points)
{
    ByteWriter w;
    header(w, kGeomPoints3D);
    w.zeros(2 * kBlock);
    w.u32(uint32_t(points.size()));
    uint8_t* to = w.extend(points.size() * 16);
    for (const GeoPoint3D& p : points) {
        uint64_t depth = 0;
        // Takes the bits of the double unchanged, so that put can write them as an integer like
        // the coordinates.
        std::memcpy(&depth, &p.value, 8);
        to = ByteWriter::put(ByteWriter::put(ByteWriter::put(to, uint32_t(p.lon), 4), uint32_t(p.lat), 4), depth, 8);
    }
    noAttributes(w);
    return w.take();
}

bool boundsOfChains(std::span<const GeoChain> chains, GeoRect& out)
{
    // Chains that keep off 180 degrees and together within a quarter turn: the plain extremes.
    constexpr int64_t kQuarterTurn = int64_t(1) << 30;
    std::vector<GeoRect> rects;
    rects.reserve(chains.size());
    bool plain = true;
    for (const GeoChain& c : chains) {
        GeoRect r{};
        if (!geo::chainBounds(c.data(), c.size(), r)) continue;
        // A west beyond its east marks a rectangle over 180 degrees, for which the plain extremes
        // below mean nothing; one such chain sends the whole set to the cover.
        plain = plain && r.west <= r.east;
        rects.push_back(r);
    }
    if (rects.empty()) return false;
    GeoRect all = rects.front();
    for (const GeoRect& r : rects) {
        all.west = std::min(all.west, r.west);
        all.east = std::max(all.east, r.east);
        all.south = std::min(all.south, r.south);
        all.north = std::max(all.north, r.north);
    }
    // Chains at 170 and -170 degrees are each plain, yet their extremes lie 340 degrees apart the
    // long way round, so a wide result is left to the cover. The difference is taken in 64 bits
    // because that of two 32-bit longitudes can overflow.
    if (plain && int64_t(all.east) - all.west < kQuarterTurn) {
        out = all;
        return true;
    }
    geo::GeoCover cover;
    for (const GeoRect& r : rects) cover.add(r);
    return cover.calc(out) != geo::kCoverEmpty;
}

}  // namespace ce
