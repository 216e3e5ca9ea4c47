#pragma once
// A cover: a set of geographic rectangles that together hold a geometry. Rectangles across the
// 180th meridian are kept as two pieces, one ending at 0x7FFFFFFF and one starting at
// 0x80000000, so every stored rectangle has west <= east; a rectangle round the whole world is
// kept as 0x80000000 .. 0x7FFFFFFF. The rectangles are kept in order of
// west, then south; a rectangle that another holds is dropped, and rectangles with the same
// south and north that overlap or touch in longitude are merged.

#include <cstdint>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

// Flags answered by GeoCover::calc.
enum CoverFlags : uint32_t {
    kCoverEmpty = 0,
    kCoverHasRect = 2,         // a bounding rectangle was found
    kCoverAllLongitudes = 4,   // it spans every longitude
    kCoverCrosses180 = 8,      // it crosses the 180th meridian (held as two pieces)
    kCoverSeveralRects = 16,   // the cover holds more rectangles than the bounding one
};

class GeoCover {
public:
    GeoCover() = default;
    explicit GeoCover(const GeoRect& r) { asn(r); }

    // The cover of one rectangle.
    void asn(const GeoRect& r);
    // Adds a rectangle to the cover. An empty rectangle (south > north) is ignored.
    void add(const GeoRect& r);
    // Intersects the cover with a rectangle.
    void mul(const GeoRect& r);
    void clear() { rects_.clear(); }

    // The bounding rectangle of the cover and flags (CoverFlags); kCoverEmpty for an empty cover,
    // with `out` untouched.
    uint32_t calc(GeoRect& out) const;

    bool empty() const { return rects_.empty(); }
    const std::vector<GeoRect>& rects() const { return rects_; }

private:
    void insertPiece(const GeoRect& piece);
    std::vector<GeoRect> rects_;
};

}  // namespace ce::geo
