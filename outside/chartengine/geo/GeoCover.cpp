/*
 * Keeps a set of rectangles as a sorted list in which none crosses 180 degrees. asn, add and mul
 * split their input with piecesOf and store the results through insertPiece, which alone drops,
 * merges and orders, so the list keeps one form after each call. calc goes the other way: it joins
 * the list into one bounding rectangle, then splits that again to see whether it matches the list.
 */
#include "outside/chartengine/geo/GeoCover.h"

#include <algorithm>
#include <limits>

#include "outside/chartengine/geo/GeoCross.h"

namespace ce::geo {

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The rectangle as pieces that do not cross 180 degrees, in the cover's order (none for an
// empty one). A rectangle round the whole world becomes one piece from 180 W to 180 E.
std::vector<GeoRect> piecesOf(const GeoRect& r)
{
    if (r.south > r.north) return {};
    if (coversAllLongitudes(r)) return {{kMin, r.south, kMax, r.north}};
    if (r.west <= r.east) return {r};
    return {{kMin, r.south, r.east, r.north}, {r.west, r.south, kMax, r.north}};
}

bool holds(const GeoRect& outer, const GeoRect& inner)
{
    return outer.west <= inner.west && inner.east <= outer.east && outer.south <= inner.south &&
           inner.north <= outer.north;
}

// Ranges one unit apart count as touching: 0..10 and 11..20 merge. The sums are 64-bit because an
// east edge at kMax plus 1 would overflow 32 bits.
bool mergeable(const GeoRect& a, const GeoRect& b)
{
    return a.south == b.south && a.north == b.north && int64_t(a.west) <= int64_t(b.east) + 1 &&
           int64_t(b.west) <= int64_t(a.east) + 1;
}

bool before(const GeoRect& a, const GeoRect& b)
{
    return a.west != b.west ? a.west < b.west : a.south < b.south;
}

}  // namespace

void GeoCover::asn(const GeoRect& r)
{
    rects_.clear();
    add(r);
}

void GeoCover::add(const GeoRect& r)
{
    for (const GeoRect& piece : piecesOf(r)) insertPiece(piece);
}

void GeoCover::insertPiece(const GeoRect& piece)
{
    GeoRect p = piece;
    if (std::any_of(rects_.begin(), rects_.end(), [&](const GeoRect& q) { return holds(q, p); })) return;
    // Each merge widens p, which may then reach another rectangle, so the search starts afresh;
    // erase has also invalidated the iterator. With 0..10 and 20..30 stored, adding 11..19 gives
    // 0..19, then 0..30.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (mergeable(*it, p)) {
                p.west = std::min(p.west, it->west);
                p.east = std::max(p.east, it->east);
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    std::erase_if(rects_, [&](const GeoRect& q) { return holds(p, q); });
    rects_.insert(std::upper_bound(rects_.begin(), rects_.end(), p, before), p);
}

void GeoCover::mul(const GeoRect& r)
{
    std::vector<GeoRect> old;
    old.swap(rects_);
    for (const GeoRect& piece : piecesOf(r)) {
        for (const GeoRect& q : old) {
            const GeoRect cut{std::max(q.west, piece.west), std::max(q.south, piece.south),
                              std::min(q.east, piece.east), std::min(q.north, piece.north)};
            // Edges are inclusive, so a cut of zero width or height is kept.
            if (cut.west <= cut.east && cut.south <= cut.north) insertPiece(cut);
        }
    }
}

uint32_t GeoCover::calc(GeoRect& out) const
{
    if (rects_.empty()) return kCoverEmpty;
    GeoRect r = rects_.front();
    std::vector<LonRange> ranges;
    for (const GeoRect& q : rects_) {
        r.south = std::min(r.south, q.south);
        r.north = std::max(r.north, q.north);
        ranges.push_back({q.west, q.east});
    }
    LonRange lon{};
    bool all = false;
    coveringLonRange(ranges, lon, all);
    r.west = lon.west;
    r.east = lon.east;

    uint32_t flags = kCoverHasRect;
    if (all) flags |= kCoverAllLongitudes;
    if (crosses180(r)) flags |= kCoverCrosses180;
    // A rectangle across 180 degrees is stored as two pieces, and splitting r gives the same two,
    // so the flag stays clear for it.
    if (piecesOf(r) != rects_) flags |= kCoverSeveralRects;
    out = r;
    return flags;
}

}  // namespace ce::geo
